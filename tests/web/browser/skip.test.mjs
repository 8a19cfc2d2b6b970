// The phone build at normal speed in Chromium on a phone's viewport: one tap on each opening scene reaches
// the menu, and one on each cutscene after "New game" the first room where the player acts, in a few seconds
// of wall time each (the figures are printed); and no run of history steps back leaves the page: each one is
// the back key, which pauses and keeps the game paused.
//
// usage: node --test skip.test.mjs   with TAPSTAGE_SITE=build/web/site (the site folder of the web build)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { errors, LONG, openPhone, phone, probe, site, skipUntil, tapObject, tapScreen, until, watch } from './harness.mjs';

// What the test asserts of each figure: far above what a phone takes, since CI machines are loaded.
const BOUND_MS = 10_000;

let address = null;
let context = null;
let game = null;

let phoneRun = null;

before(async () => {
  phoneRun = await openPhone('skip');
  ({ address, context } = phoneRun);
});

after(async () => {
  if (phoneRun) await phoneRun.close();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('one tap on each opening reaches the menu, and one on each cutscene the first room', async () => {
  game = watch(await context.newPage());
  const opened = Date.now();
  await game.goto(address);
  await until(game, 'the first splash', "s.scene === 'Splash' && s.skip");
  const openings = await skipUntil(game, 'the menu', (s) => s.scene === 'Menu');
  const toMenu = Date.now() - opened;
  assert.deepEqual(openings, ['Splash', 'Splash2', 'Title'], 'one tap on each opening');

  await sleep(300); // the menu as a player sees it before choosing
  const chosen = Date.now();
  await tapScreen(game, 640, 360); // New game
  const cutscenes = await skipUntil(game, 'the player acting in the first room',
    (s) => s.scene === 'Room0' && s.canAct && s.object && !s.object.visible, 'WakeArea');
  const toPlay = Date.now() - chosen;
  assert.deepEqual(cutscenes, ['Intro', 'Intro2', 'Dark', 'Bed', 'Room0'], 'one tap on each cutscene');
  const s = await probe(game);
  assert.equal(s.timescale, 1);
  assert.equal(s.skip, false, 'where the player acts a tap is the game\'s');

  console.log(`skip figures: page open to the menu ${toMenu} ms (taps on ${openings.join(', ')}); ` +
    `New game to the player acting ${toPlay} ms (taps on ${cutscenes.join(', ')})`);
  assert.ok(toMenu <= BOUND_MS, `the menu after ${toMenu} ms`);
  assert.ok(toPlay <= BOUND_MS, `the player acts after ${toPlay} ms`);
});

test('three history steps back in a row pause the game and keep it paused on the page', async () => {
  const url = game.url();
  for (let i = 1; i <= 3; ++i) {
    await game.goBack();
    await sleep(300);
    assert.equal(game.url(), url, `back ${i} stays on the page`);
    await until(game, `the game paused after back ${i}`, 's.timescale === 0 && s.object && s.object.visible', 'PauseMenu');
    assert.equal((await probe(game)).scene, 'Room0');
  }
  // Only the pause menu's Continue resumes.
  await tapObject(game, 'BtnContinue');
  await until(game, 'play again', "s.timescale === 1 && s.scene === 'Room0'");
  await game.goBack();
  await until(game, 'paused by a back after Continue', 's.timescale === 0', 'PauseMenu');
});

test('steps back before any tap leave the page neither', async () => {
  const page = watch(await context.newPage());
  await page.goto(address);
  await until(page, 'the first splash', "s.scene === 'Splash'");
  const url = page.url();
  for (let i = 1; i <= 3; ++i) {
    await page.goBack();
    await sleep(300);
    assert.equal(page.url(), url, `back ${i} stays on the page`);
    assert.equal((await probe(page)).scene, 'Splash', 'the splash plays on: the back key does nothing there');
  }
  await page.close();
});

test('no page logged a console error', () => {
  assert.deepEqual(errors, []);
});
