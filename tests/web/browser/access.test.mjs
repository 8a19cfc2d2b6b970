// The demo played from the main menu to the credits through the page's accessibility tree alone, as a screen
// reader's user plays it: every step finds a button by its role and name and activates it (no coordinate, no
// canvas tap; the menu's "New game" by Tab and Enter); cutscenes are skipped by the "Skip" button, walking is
// "Walk left" or "Walk right". The route is the walkthrough's (content/demo/walkthrough.script), its taps named
// in access_route.json. The live region says the rooms' titles (never a scene's own name), the first room's lines and the items taken. With TAPSTAGE_FIGURES set, the first room's accessibility
// tree is written to docs/screenshots/.
//
// usage: node --test access.test.mjs   with TAPSTAGE_SITE=build/web/site (the site folder of the web build)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { errors, here, LONG, openPhone, probe, root, until, watch } from './harness.mjs';

const route = JSON.parse(readFileSync(join(here, 'access_route.json'), 'utf8'));
const SPEED = 4; // engine frames per displayed frame: the same frames, four times as fast

let run = null;
before(async () => { run = await openPhone('access'); });
after(async () => { if (run) await run.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('the demo plays from the menu to the credits by the accessibility tree alone', { timeout: 20 * LONG }, async () => {
  const page = watch(await run.context.newPage());
  await page.goto(`${run.address}?speed=${SPEED}`);
  await until(page, 'the first splash', "s.scene === 'Splash'");

  // A button that is not an inventory slot, and a slot (a toggle button: pressed while its item is selected).
  const thing = (name) => page.getByRole('button', { name, exact: true }).and(page.locator(':not([aria-pressed])'));
  const slot = (name) => page.getByRole('button', { name, exact: true, pressed: false });
  const skip = page.getByRole('button', { name: 'Skip', exact: true });
  // The scenes seen since the last scene the route names (a skip may pass through one between two looks).
  const visited = new Set();
  const frames = async () => {
    const s = await probe(page);
    visited.add(s.scene);
    return s.frames;
  };
  // Skips a cutscene whenever the page offers it, as a player waiting for the next thing to do would.
  async function skipIfOffered() {
    const s = await probe(page);
    visited.add(s.scene);
    if ((await skip.count()) && !s.skipping) await skip.dispatchEvent('click').catch(() => {});
  }
  async function waitGame(seconds) {
    const end = (await frames()) + Math.round(seconds * 60);
    const deadline = Date.now() + LONG;
    while ((await frames()) < end) {
      if (Date.now() > deadline) throw new Error(`waiting ${seconds} s of game time`);
      await skipIfOffered();
      await sleep(20);
    }
  }
  let lastWalk = null;
  let lastPressed = null;
  const pressed = { name: null, scene: null };
  let selectedSlot = null;
  // Until the button has been there for half a second of game time; walks on the way the player last walked
  // where it does not come up.
  async function activate(what, locator, byKeys = false) {
    const deadline = Date.now() + LONG;
    let since = null;
    let walked = false;
    let missing = await frames();
    for (;;) {
      const now = await frames();
      if (await locator.count()) {
        if (since === null) since = now;
        if (now - since >= 30) break;
      } else {
        since = null;
        await skipIfOffered();
        if (lastWalk && now - missing > 4 * 60) {
          missing = now;
          await page.getByRole('button', { name: lastWalk, exact: true }).dispatchEvent('click').catch(() => {});
          walked = true;
        }
      }
      if (Date.now() > deadline) {
        const names = await page.locator('#access button:not([hidden])').allTextContents();
        const said = await page.locator('[role=status] p').allTextContents();
        throw new Error(`no ${what} in ${(await probe(page)).scene}: ${names.join(', ')}; said last: ${said.slice(-8).join(' | ')}`);
      }
      await sleep(20);
    }
    // Walking there let go of the item chosen to use on it: it is chosen again.
    if (walked && selectedSlot) {
      await slot(selectedSlot).first().dispatchEvent('click');
      await waitGame(0.5);
    }
    if (byKeys) {
      // Tab moves the game's focus and the page's together; Enter taps what it is on.
      for (let i = 0; i < 12 && !(await locator.first().evaluate((e) => e === document.activeElement)); i++)
        await page.keyboard.press('Tab');
      assert.ok(await locator.first().evaluate((e) => e === document.activeElement), `Tab never reached ${what}`);
      await page.keyboard.press('Enter');
    } else {
      await locator.first().dispatchEvent('click');
    }
    lastPressed = locator;
    return walked;
  }

  let figured = false;
  const saidEver = new Set();
  for (const step of route) {
    for (const words of await page.locator('[role=status] p').allTextContents()) saidEver.add(words);
    if (step.scene) {
      const deadline = Date.now() + LONG;
      // A door tapped from afar walked the player to it: the next tap goes through, as the player would tap.
      let pressedAt = await frames();
      while ((await probe(page)).scene !== step.scene && !visited.has(step.scene)) {
        if (Date.now() > deadline) throw new Error(`never reached ${step.scene}: at ${(await probe(page)).scene}`);
        await skipIfOffered();
        if (lastPressed && (await frames()) - pressedAt > 3 * 60 && (await lastPressed.count())) {
          pressedAt = await frames();
          await lastPressed.first().dispatchEvent('click').catch(() => {});
        }
        await sleep(20);
      }
      visited.clear();
    } else if (step.wait) {
      await waitGame(step.wait);
    } else if (step.press) {
      // A second tap on a door that the first already went through is not made.
      const scene = (await probe(page)).scene;
      if (step.press === pressed.name && scene !== pressed.scene) continue;
      if (step.toward) lastWalk = step.toward === 'right' ? 'Walk right' : 'Walk left';
      await activate(step.press, thing(step.press), step.press === 'New game');
      Object.assign(pressed, { name: step.press, scene });
      selectedSlot = null;
    } else if (step.slot) {
      await activate(`the slot ${step.slot}`, slot(step.slot));
      selectedSlot = step.slot;
    } else if (step.walk) {
      lastWalk = step.walk === 'right' ? 'Walk right' : 'Walk left';
      await activate(lastWalk, thing(lastWalk));
    }
    if (!figured && (await probe(page)).scene === 'Room0' && (await thing('Hairpin').count())) {
      figured = true;
      const tree = await page.locator('body').ariaSnapshot();
      assert.match(tree, /button "Hairpin"/);
      assert.match(tree, /button "Pause"/);
      if (process.env.TAPSTAGE_FIGURES)
        writeFileSync(join(root, 'docs/screenshots/access-tree-room0.txt'), tree + '\n');
      if (process.env.TAPSTAGE_FIGURES) {
        // The figure of the page with high contrast on: the buttons shown with their names.
        for (const name of ['Pause', 'Settings', 'High contrast, off', 'Close', 'Continue']) await activate(name, thing(name));
        await waitGame(0.5);
        await page.screenshot({ path: join(root, 'docs/screenshots/page-high-contrast.png'), scale: 'css' });
        for (const name of ['Pause', 'Settings', 'High contrast, on', 'Close', 'Continue']) await activate(name, thing(name));
        await waitGame(0.5);
      }
      // The pause menu and the settings panel by their buttons; once closed, none of the panel's is left.
      await activate('Pause', thing('Pause'));
      await activate('Settings', thing('Settings'));
      await activate('Captions, off', thing('Captions, off'));
      await activate('Captions, on', thing('Captions, on'));
      await activate('Close', thing('Close'));
      await activate('Continue', thing('Continue'));
      await waitGame(0.5);
      assert.equal(await thing('Close').count(), 0);
      assert.equal(await thing('Captions, off').count(), 0);
      assert.ok(await thing('Hairpin').count());
    }
  }
  await until(page, 'the credits', "s.scene === 'Credits'");

  for (const words of await page.locator('[role=status] p').allTextContents()) saidEver.add(words);
  for (const words of ['The closet', 'Where am I? My arm stings. A needle?', 'Taken: Hairpin', 'Used: Hairpin',
    'Taken: Small key', 'Selected: Gun', 'The salon'])
    assert.ok(saidEver.has(words), `"${words}" was never said; said: ${[...saidEver].join(' | ')}`);
  for (const name of ['Room0', 'Intro2', 'Salon', 'Credits'])
    assert.ok(!saidEver.has(name), `the scene's own name "${name}" was said`);
  assert.deepEqual(errors, []);
});
