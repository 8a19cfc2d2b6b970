// The page draws only what changed (a still frame not again, the still part of a room from a kept bitmap), and
// what it shows is the frame the draw list gives: the canvas as drawn that way against the same frame drawn
// afresh from the list alone, in the Salon standing still and after the camera panned across it and back.
//
// usage: node --test raster.test.mjs   with TAPSTAGE_SITE=build/web/site (the site folder of the web build)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { errors, LONG, openPhone, probe, until, watch } from './harness.mjs';

let run = null;

before(async () => { run = await openPhone('raster'); });
after(async () => { if (run) await run.close(); });

// The canvas's pixels now, then once the page has drawn a few frames afresh: how many channels differ, by how
// much at most, and how much on average.
async function againstAfresh(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById('screen');
    const ctx = canvas.getContext('2d');
    const frames = () => new Promise((ok) => {
      let n = 0;
      const next = () => (++n >= 6 ? ok() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    });
    await frames();
    const kept = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    window.tapstagePage.drawAfresh = true;
    await frames();
    const fresh = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    window.tapstagePage.drawAfresh = false;
    let differ = 0, most = 0, sum = 0;
    for (let i = 0; i < kept.length; i++) {
      const d = Math.abs(kept[i] - fresh[i]);
      if (d) { differ++; most = Math.max(most, d); sum += d; }
    }
    return { channels: kept.length, differ, most, mean: sum / kept.length, size: [canvas.width, canvas.height] };
  });
}

test('a still room and a room the camera panned over show the frame the list gives', async () => {
  const page = watch(await run.context.newPage());
  await page.goto(run.address + '?script=scripts/demo/salon_walk.script');

  // Standing, before the walk: the frame is the one drawn from the kept bitmap, then not drawn again.
  await until(page, 'the salon standing', "s.scene === 'Salon' && s.frames >= 30");
  const still = await againstAfresh(page);
  assert.deepEqual(still.size, [2532, 1170]);
  assert.equal(still.differ, 0, `the still frame differs from the list's: ${JSON.stringify(still)}`);

  // Across the room and back, the camera following: the kept bitmap is copied at the camera's offset, rounded
  // to whole pixels, and drawn again whenever the view leaves it.
  await until(page, 'the walk back done', 's.frames >= 60 * 12.3', 'Player');
  const s = await probe(page, 'Player');
  assert.ok(Math.abs(s.object.wx - -8) < 0.05, `the player stands where the walk ended: ${JSON.stringify(s.object)}`);
  const panned = await againstAfresh(page);
  // Half a pixel of the camera's offset at most: edges a shade apart, nothing else.
  assert.ok(panned.mean < 1, `the panned frame is the list's within half a pixel: ${JSON.stringify(panned)}`);
  await page.waitForFunction(() => window.tapstageResult !== undefined, null, { timeout: LONG });
  assert.equal((await page.evaluate(() => window.tapstageResult)).failed, 0);
  await page.close();
});

test('after a script has played through rooms, doors and speech, its last frame is the list\'s', async () => {
  // Many scenes loaded and left, kept bitmaps made and dropped; once the script ends the game stands, and the
  // page draws that frame from what it kept.
  const page = watch(await run.context.newPage());
  await page.goto(run.address + '?script=scripts/demo/continue.script&speed=40');
  await page.waitForFunction(() => window.tapstageResult !== undefined, null, { timeout: 5 * LONG });
  assert.equal((await page.evaluate(() => window.tapstageResult)).failed, 0);
  const last = await againstAfresh(page);
  assert.ok(last.mean < 1, `the last frame is the list's within half a pixel: ${JSON.stringify(last)}`);
  await page.close();
});

test('no page logged a console error', () => {
  assert.deepEqual(errors, []);
});
