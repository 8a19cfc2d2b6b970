// The phone build fetches the content by scene: a cold first visit fetches the code, the packed scenes and
// the pictures and sounds of the scenes on the way to the first room (and of those their doors lead to), each
// file once, and the offline copy is completed in the background after the first room is playable; a scene
// whose files have not come yet waits in its fade, and the game sees no frame meanwhile, while the page says
// it is loading (and, when a file fails, offers to try again); the scene the menu's Continue loads is fetched
// while the menu shows. The bytes and the first frame are printed as figures, never timed.
//
// usage: node --test content_fetch.test.mjs   with TAPSTAGE_SITE=build/web/site (the site folder of the web build)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  LONG, chromiumPath, errors, openPhone, phone, probe, site, skipUntil, startServer, stopServer, tapScreen, until,
  watch,
} from './harness.mjs';

// The budget of a cold first visit until the first room is playable.
const FIRST_ROOM_BYTES = 2 * 1000 * 1000;

const list = JSON.parse(readFileSync(join(site, 'content/demo/scene-files.json'), 'utf8'));
const worker = readFileSync(join(site, 'sw.js'), 'utf8');
const FILES = JSON.parse(worker.match(/var FILES = (\[.*\]);/)[1]);
const HASH = worker.match(/var CACHE = '([^']*)'/)[1];

let phoneRun = null;

before(async () => {
  phoneRun = await openPhone('fetch', { log: true });
});

after(async () => {
  if (phoneRun) await phoneRun.close();
});

const total = (sent) => sent.reduce((n, [, bytes]) => n + bytes, 0);

test('a cold first visit reaches the first room within the budget, fetching no file twice', async () => {
  const page = watch(await phoneRun.context.newPage());
  await page.goto(phoneRun.address);
  await until(page, 'the first splash', "s.scene === 'Splash' && s.skip");
  const firstFrame = await page.evaluate(() => window.tapstageFirstFrame);
  await skipUntil(page, 'the menu', (s) => s.scene === 'Menu');
  await tapScreen(page, 640, 360); // New game
  await skipUntil(page, 'the player acting in the first room',
    (s) => s.scene === 'Room0' && s.canAct && s.object && !s.object.visible, 'WakeArea');
  // What was sent until the page found the first room playable (and asked for the rest of the offline copy).
  const playable = await page.evaluate(() => window.tapstagePlayable);
  assert.ok(playable, 'the page saw the first room playable');
  const toRoom = phoneRun.sent().filter(([, , when]) => when <= playable);
  const bytes = total(toRoom);
  const art = toRoom.filter(([p]) => p.startsWith('/content/demo/')).length;
  console.log(`content by scene: ${bytes} bytes sent until the first room is playable (${toRoom.length} files, ` +
    `${art} of them the content's); the first frame ${firstFrame.toFixed(0)} ms after navigation`);
  assert.ok(bytes <= FIRST_ROOM_BYTES, `${bytes} bytes before the first room is playable`);
  assert.ok(art < Object.keys(list.sizes).length, 'the rooms further on are not fetched yet');
  for (const f of list.scenes.Room0.files) {
    assert.ok(toRoom.some(([p]) => p === `/content/demo/${f}`), `the first room's ${f} was fetched`);
  }

  // Then the rest comes in the background, each file once, and the offline copy holds every file of the build.
  await page.waitForFunction(() => window.tapstageOffline === true, null, { timeout: LONG });
  const sent = phoneRun.sent();
  const counts = new Map();
  for (const [p] of sent) counts.set(p, (counts.get(p) || 0) + 1);
  // The browser fetches the page's icons for itself (the tab, the home screen), whatever the page does.
  const twice = [...counts].filter(([p, n]) => n > 1 && !/^\/icon-[^/]*\.png$/.test(p));
  assert.deepEqual(twice, [], 'no file is sent twice');
  const kept = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).length, HASH);
  assert.equal(kept, FILES.length, 'the offline copy has every file of the build');
  console.log(`content by scene: ${total(sent)} bytes sent with the offline copy complete (${sent.length} files)`);

  // Offline, a new tab plays to the first room from that copy.
  const port = new URL(phoneRun.address).port;
  await stopServer();
  const offline = watch(await phoneRun.context.newPage());
  await offline.goto(phoneRun.address + '?speed=8');
  await until(offline, 'the menu, offline', "s.scene === 'Menu'");
  await tapScreen(offline, 640, 360); // New game
  await until(offline, 'the first room, offline', "s.scene === 'Room0'");
  await offline.close();
  await page.close();
  await startServer(Number(port));
});

// The files only the first room names (those of no scene before it); without a service worker every fetch is
// the page's.
const earlier = new Set(['Splash', 'Splash2', 'Title', 'Menu', 'AboutMenu', 'Intro', 'Intro2', 'Dark', 'Bed']
  .flatMap((s) => list.scenes[s].files));
const roomOnly = list.scenes.Room0.files.filter((f) => !earlier.has(f));
const isRoomOnly = (url) => roomOnly.some((f) => url.pathname === `/content/demo/${f}`);

// The page's loading box: whether it shows, its spoken words, and whether it offers to try again.
const loading = (page) => page.evaluate(() => {
  const box = document.getElementById('loading');
  const status = box.querySelector('[role=status]');
  return {
    shown: getComputedStyle(box).opacity === '1',
    words: status.textContent,
    polite: status.getAttribute('aria-live'),
    retry: !box.querySelector('button').hidden,
  };
});

// A fresh browser without a service worker, `hold` routing the first room's own files, at the first room's
// load waiting; `run(page)` goes on from there.
async function atRoomWaiting(hold, run) {
  assert.ok(roomOnly.length > 0, 'the first room has files of its own');
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  try {
    const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    await context.route(isRoomOnly, hold);
    const page = watch(await context.newPage());
    await page.goto(phoneRun.address + '?speed=8');
    await until(page, 'the menu', "s.scene === 'Menu'");
    assert.equal((await loading(page)).shown, false, 'no loading box while nothing waits');
    await tapScreen(page, 640, 360); // New game
    await skipUntil(page, 'the first room\'s load waiting', (s) => s.scene === 'Bed' && s.waiting);
    await run(page);
  } finally {
    await browser.close();
  }
}

test('a scene whose files have not come waits in its fade, the page saying it loads, and no frame runs', async () => {
  let release;
  const released = new Promise((r) => { release = r; });
  try {
    await atRoomWaiting(async (route) => { await released; await route.continue(); }, async (page) => {
      const before = await probe(page);
      await page.waitForTimeout(600);
      const during = await probe(page);
      assert.equal(during.scene, before.scene, 'the scene stays while its files come');
      assert.equal(during.frames, before.frames, 'no frame runs while the load waits');
      assert.equal(during.waiting, true);
      await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '1');
      assert.deepEqual(await loading(page), { shown: true, words: 'Loading\u2026', polite: 'polite', retry: false });
      if (process.env.TAPSTAGE_SHOTS) await page.screenshot({ path: join(process.env.TAPSTAGE_SHOTS, 'loading.png') });
      release();
      await until(page, 'the first room', "s.scene === 'Room0' && !s.waiting");
      await until(page, 'the first room going on', `s.frames > ${during.frames + 30}`);
      const gone = await loading(page);
      assert.equal(gone.words, '', 'nothing is said once the room shows');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '0');
    });
  } finally {
    release();
  }
});

test('a file that fails is offered again, and trying again completes the load', async () => {
  let failing = true;
  await atRoomWaiting((route) => (failing ? route.abort('internetdisconnected') : route.continue()), async (page) => {
    await page.waitForFunction(() => !document.querySelector('#loading button').hidden);
    assert.match((await loading(page)).words, /cannot load\. Check the connection/);
    assert.equal((await probe(page)).waiting, true, 'the load still waits');
    if (process.env.TAPSTAGE_SHOTS) {
      await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '1');
      await page.screenshot({ path: join(process.env.TAPSTAGE_SHOTS, 'loading-failed.png') });
    }
    failing = false;
    await page.locator('#loading button').tap();
    await until(page, 'the first room', "s.scene === 'Room0' && !s.waiting");
    assert.equal((await loading(page)).words, '');
  });
  // The browser itself logs each refused fetch; those are this test's doing.
  for (let i = errors.length - 1; i >= 0; i--) if (errors[i].endsWith('net::ERR_INTERNET_DISCONNECTED')) errors.splice(i, 1);
});

test('the scene Continue loads is fetched while the menu shows, before Continue is tapped', async () => {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  try {
    const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    const page = watch(await context.newPage());
    await page.goto(phoneRun.address + '?speed=8');
    await until(page, 'the menu', "s.scene === 'Menu'");
    await tapScreen(page, 640, 360); // New game
    await skipUntil(page, 'the first room', (s) => s.scene === 'Room0' && s.canAct);
    const saved = await page.evaluate(() => window.tapstageSavedScene());
    assert.equal(saved, 'Room0', 'the store names the first room');
    await page.reload();
    await until(page, 'the menu after the reload', "s.scene === 'Menu'");
    // What this page (since the reload) fetched: the saved room's own files, which no scene so far names.
    const want = roomOnly.map((f) => `/content/demo/${f}`);
    await page.waitForFunction((w) => {
      const got = new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
      return w.every((p) => got.has(p));
    }, want, { timeout: LONG }).catch((e) => { throw new Error(`the saved room's files: ${e.message}`); });
    assert.equal((await probe(page)).scene, 'Menu', 'before Continue is tapped');
  } finally {
    await browser.close();
  }
});

test('no page logged a console error', () => {
  assert.deepEqual(errors, []);
});
