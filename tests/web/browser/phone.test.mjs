// The phone build in Debian's Chromium on a phone's viewport (844 x 390, device scale 3, touch): real touch
// taps play the demo from the menu into the first room, take an item, pause by the on-screen button and by a
// history step back, continue after a reload, start again with the server stopped (the service worker's copy),
// and play the whole walkthrough in script mode. No page may log a console error.
//
// usage: node --test *.test.mjs   with TAPSTAGE_SITE=build/web/site (the site folder of the web build)
// The report (sizes, first frame, frame times) is printed and written to $TAPSTAGE_SITE/../browser-report.json.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  LONG, chromiumPath, errors, phone, probe, site, startServer, stopServer, tapObject, tapScreen, touch, until,
  untilStill, voicesOf, watch,
} from './harness.mjs';

let address = null;
let profile = null;
let context = null;
const report = {};

before(async () => {
  statSync(join(site, 'index.html'));
  address = await startServer();
  profile = mkdtempSync(join(tmpdir(), 'tapstage-browser-'));
  // A persistent profile: the service worker and IndexedDB outlive the pages, as on a phone.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'], ...phone,
  });
});

after(async () => {
  if (context) await context.close();
  await stopServer();
  if (profile) rmSync(profile, { recursive: true, force: true });
  const out = join(site, '..', 'browser-report.json');
  writeFileSync(out, JSON.stringify(report, null, 2) + '\n');
  console.log('browser report: ' + JSON.stringify(report, null, 2));
});

let game = null; // the page the play tests share, in the order they run

test('new game from the menu reaches the first room by touch', async () => {
  game = watch(await context.newPage());
  const start = Date.now();
  await game.goto(address + '?speed=8');
  await game.waitForFunction(() => window.tapstageFirstFrame !== undefined, null, { timeout: LONG });
  report.first_frame_ms = await game.evaluate(() => window.tapstageFirstFrame);
  report.first_frame_wall_ms = Date.now() - start;
  await until(game, 'the menu', "s.scene === 'Menu'");
  await tapScreen(game, 640, 360); // New game
  await until(game, 'the first room', "s.scene === 'Room0'");
  // The wake-up scene plays before the player may move.
  await until(game, 'the end of the wake-up scene', 's.object && !s.object.visible', 'WakeArea');
});

test('taking an item shows it in the inventory bar', async () => {
  assert.equal((await probe(game, 'key_0')).object.visible, false);
  // The hairpin on the floor, at the world point (1, -2.4), as the walkthrough taps it.
  await tapObject(game, '@1,-2.4');
  await until(game, 'the hairpin in the first slot', 's.object && s.object.visible', 'key_0');
});

test('the on-screen pause button and a history step back both pause', async () => {
  let s = await probe(game);
  assert.ok(s.pause, 'the pause button is shown in the room');
  assert.equal(s.timescale, 1);
  // On this phone's wide screen the button sits on the bar beside the game, where it covers nothing.
  assert.ok(s.pause[0] >= s.box[0] + s.box[2], 'the button is right of the content');
  const [x, y, w, h] = s.pause;
  await touch(game, x + w / 2, y + h / 2);
  await until(game, 'the pause by the button', 's.timescale === 0 && s.object && s.object.visible', 'PauseMenu');
  s = await probe(game);
  assert.equal(s.pause, null, 'no button over the open pause menu');
  await tapObject(game, 'BtnContinue');
  await until(game, 'play again', 's.timescale === 1 && s.pause !== null');

  await game.goBack();
  await until(game, 'the pause by the back step', 's.timescale === 0 && s.object && s.object.visible', 'PauseMenu');
  assert.equal((await probe(game)).scene, 'Room0', 'the back step stays on the page');
  await tapObject(game, 'BtnContinue');
  await until(game, 'play again', 's.timescale === 1');
});

test('a reload and Continue return to the same room with the same items', async () => {
  // On as the walkthrough plays: the hairpin opens the closet, and the small key comes from the next room's
  // table drawer.
  await tapScreen(game, 100, 45); // the hairpin's slot
  await until(game, 'the hairpin selected', 's.object && s.object.visible', 'Hi0');
  const heard = [...await voicesOf(game, 'audio/rain.ogg'), ...await voicesOf(game, 'audio/music_rooms.ogg')];
  assert.equal(heard.length, 2);
  await tapObject(game, '@4.5,-1.1');
  await until(game, 'the next room', "s.scene === 'Room1'");
  // Through the door the rain and the music play on: the same voices, none started again.
  const after = [...await voicesOf(game, 'audio/rain.ogg'), ...await voicesOf(game, 'audio/music_rooms.ogg')];
  assert.deepEqual(after.map((v) => v.key), heard.map((v) => v.key));
  assert.ok(after.every((v) => v.sounding), 'both sound, after the first taps');
  const from = (await probe(game, 'Player')).object.wx;
  await tapObject(game, '@-2,-1.9');
  await until(game, 'the player walking', `s.object && Math.abs(s.object.wx - ${from}) > 0.2`, 'Player');
  await untilStill(game, 'the player at the table', 'Player');
  await tapObject(game, '@-2,-1.9');
  await until(game, 'the table', "s.scene === 'TableRoom1'");
  await tapObject(game, '@0,-0.6');
  await until(game, 'the small key in its slot', 's.object && s.object.visible', 'key_1');
  await tapObject(game, '@5.4,-2.8');
  await until(game, 'back in the room', "s.scene === 'Room1' && s.object && s.object.visible", 'key_1');

  await game.reload();
  await until(game, 'the menu after the reload', "s.scene === 'Menu'");
  await tapScreen(game, 640, 260); // Continue
  await until(game, 'the room left', "s.scene === 'Room1'");
  await until(game, 'the small key still in its slot', 's.object && s.object.visible', 'key_1');
});

test('the whole walkthrough passes in script mode in the page', async () => {
  // A script plays on a scratch store of its own, as the runner does without --store.
  const fresh = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  try {
    const ctx = await fresh.newContext(phone);
    const page = watch(await ctx.newPage());
    await page.goto(address + '?script=scripts/demo/walkthrough.script&speed=200');
    const started = Date.now();
    await page.waitForFunction(() => window.tapstageResult !== undefined, null, { timeout: 5 * LONG });
    report.walkthrough_wall_ms = Date.now() - started;
    const result = await page.evaluate(() => window.tapstageResult);
    const failures = result.lines.filter((l) => l.startsWith('FAIL'));
    assert.deepEqual(failures, []);
    assert.equal(result.failed, 0);
    assert.ok(result.passed > 200, `${result.passed} checks passed`);
    assert.equal(result.lines.at(-1), `${result.passed} passed, 0 failed`);
    report.walkthrough = `${result.passed} passed, ${result.failed} failed`;

    // The figures: the busiest room at normal speed, then with the CPU four times slower.
    const url = address + '?script=scripts/demo/salon.script';
    for (const [name, rate] of [['normal', 1], ['throttled_4x', 4]]) {
      const p = watch(await ctx.newPage());
      const cdp = await ctx.newCDPSession(p);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await p.goto(url);
      // The first two seconds (the scene's load and its first frames) are left out.
      await until(p, 'two seconds in the room', 's.frames >= 120');
      await p.evaluate(() => window.tapstageStatsReset());
      await p.waitForFunction(() => window.tapstageResult !== undefined, null, { timeout: 5 * LONG });
      report[`salon_${name}`] = await p.evaluate(() => window.tapstageStats());
      await p.close();
    }
  } finally {
    await fresh.close();
  }
});

test('with the server stopped a new tab starts and plays from the offline copy', async () => {
  // The service worker has the whole build once it controls the page and has completed the offline copy,
  // which it does in the background after the first room is playable.
  await game.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: LONG });
  await game.waitForFunction(() => window.tapstageOffline === true, null, { timeout: LONG });
  await stopServer();
  const page = watch(await context.newPage());
  await page.goto(address + '?speed=8');
  await until(page, 'the menu, offline', "s.scene === 'Menu'");
  await tapScreen(page, 640, 260); // Continue
  await until(page, 'the room, offline', "s.scene === 'Room1'");
  await page.close();
  address = await startServer(new URL(address).port);
});

test('no page logged a console error', () => {
  assert.deepEqual(errors, []);
});

test('report: the sizes of the build', () => {
  const sizes = {};
  for (const f of readdirSync(site)) {
    if (!/^tapstage-web\.(js|wasm|data)$/.test(f)) continue;
    const bytes = readFileSync(join(site, f));
    sizes[f] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  report.sizes = sizes;
  assert.ok(sizes['tapstage-web.wasm'] && sizes['tapstage-web.js'] && sizes['tapstage-web.data']);
});
