// What the browser tests share: the project's own server on a free port, Chromium on a phone's viewport
// (844 x 390, device scale 3, touch), the game's probe, and real touch taps at objects and content pixels.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../../..');
export const site = resolve(process.env.TAPSTAGE_SITE || join(root, 'build/web/site'));
export const chromiumPath = process.env.TAPSTAGE_CHROMIUM || '/usr/bin/chromium';
// Generous: CI machines are shared, and a slow frame must never fail a test.
export const LONG = 120_000;
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server = null;
/** Every console error and page error of a watched page. */
export const errors = [];

/** Starts the project's server; with `log`, it adds a line "PATH BYTES MS" to that file for each file it sends. */
export function startServer(port = 0, log = null) {
  return new Promise((resolvePromise, reject) => {
    const args = [join(root, 'apps/web/serve.mjs'), site, String(port), ...(log ? [log] : [])];
    const s = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    s.once('error', reject);
    s.stdout.once('data', (d) => { server = s; resolvePromise(String(d).trim()); });
  });
}

export function stopServer() {
  return new Promise((resolvePromise) => {
    if (!server) return resolvePromise();
    server.once('exit', () => resolvePromise());
    server.kill();
    server = null;
  });
}

export function watch(page) {
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${page.url()}: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`${page.url()}: ${e.message}`));
  return page;
}

export const probe = (page, id = '') => page.evaluate((i) => window.tapstageProbe && window.tapstageProbe(i), id);

export async function until(page, what, check, id = '') {
  await page.waitForFunction(
    ({ code, i }) => {
      const s = window.tapstageProbe && window.tapstageProbe(i);
      return s && s.scene && new Function('s', `return ${code};`)(s);
    },
    { code: check, i: id }, { timeout: LONG, polling: 50 }).catch(async (e) => {
    throw new Error(`waiting for ${what}: ${e.message}; the game is at ${JSON.stringify(await probe(page, id))}`);
  });
}

// Until the object has not moved for a sixth of a second of game time (the player has walked where it can).
export async function untilStill(page, what, id) {
  await page.waitForFunction((i) => {
    const s = window.tapstageProbe(i);
    const w = (window.__still = window.__still || {});
    if (!s.object || w.x !== s.object.wx) { w.x = s.object && s.object.wx; w.since = s.frames; return false; }
    return s.frames - w.since >= 10;
  }, id, { timeout: LONG, polling: 20 }).catch((e) => { throw new Error(`waiting for ${what}: ${e.message}`); });
  await page.evaluate(() => { window.__still = null; });
}

// A real touch tap (touchstart, touchend) at a page point.
export const touch = (page, x, y) => page.touchscreen.tap(x, y);

// A content pixel (the screen coordinates of the runner's tapscreen) on the page.
export async function tapScreen(page, px, py) {
  const s = await probe(page);
  const [bx, by, bw, bh] = s.box;
  await touch(page, bx + (px * bw) / s.content[0], by + (py * bh) / s.content[1]);
}

// The sound voices the page plays, of one content file.
export async function voicesOf(page, file) {
  const all = await page.evaluate(() => window.tapstageVoices());
  return all.filter((v) => v.file.endsWith('/' + file));
}

export async function tapObject(page, id) {
  const s = await probe(page, id);
  assert.ok(s.object, `no object ${id} in ${s.scene}`);
  await touch(page, s.object.x, s.object.y);
}

/**
 * The project's server on a free port and Chromium on the phone's viewport with a profile of its own (the
 * service worker and IndexedDB outlive its pages, as on a phone), for a test file's `before`; `close()` in its
 * `after` stops both and removes the profile.
 */
export async function openPhone(name, { log = false } = {}) {
  statSync(join(site, 'index.html'));
  const profile = mkdtempSync(join(tmpdir(), `tapstage-${name}-`));
  const sent = log ? join(profile, '..', `${profile.split('/').pop()}-sent.log`) : null;
  const address = await startServer(0, sent);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'], ...phone,
  });
  return {
    address,
    context,
    /** With `log`: each file the server has sent so far, as [path, bytes, when (Date.now())]. */
    sent() {
      if (!existsSync(sent)) return [];
      return readFileSync(sent, 'utf8').trim().split('\n').map((l) => {
        const [when, bytes, ...path] = l.split(' ').reverse();
        return [path.reverse().join(' '), Number(bytes), Number(when)];
      });
    },
    async close() {
      await context.close();
      await stopServer();
      rmSync(profile, { recursive: true, force: true });
      if (sent) rmSync(sent, { force: true });
    },
  };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * Taps the middle of the content once in each scene in which a tap skips, until `done` holds of the probe;
 * returns the scenes tapped.
 */
export async function skipUntil(page, what, done, id = '') {
  const tapped = [];
  const end = Date.now() + LONG;
  for (;;) {
    const s = await probe(page, id);
    if (s && s.scene && done(s)) return tapped;
    if (Date.now() > end) throw new Error(`skipping to ${what}: the game is at ${JSON.stringify(s)}`);
    if (s && s.skip && !s.skipping && tapped[tapped.length - 1] !== s.scene) {
      tapped.push(s.scene);
      await tapScreen(page, 640, 360);
    }
    await sleep(20);
  }
}
