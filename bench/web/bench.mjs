// The phone build's figures, measured in Chromium on the phone's viewport (844 x 390, device scale 3, touch)
// against a built site served by the project's own server (apps/web/serve.mjs): the bytes a cold first visit
// transfers until the first room is playable, the first frame after navigation, the code's compressed size,
// and the whole frame (from a browser trace: script, raster, commit and the compositor's draw) of the Salon,
// standing and walking, and of the menu, at normal CPU speed and with the CPU throttled four times. It builds
// nothing; build the web preset first.
//
// usage: node bench/web/bench.mjs [--runs N] [--only visit|frames] [--rooms salon,menu,...] [--json]
//        (TAPSTAGE_SITE names another site folder; TAPSTAGE_CHROMIUM another Chromium)
// Uses the browser tests' Playwright: run `(cd tests/web/browser && npm ci)` once.

import { createServer, connect } from 'node:net';
import { request } from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  chromiumPath, phone, root, site, startServer, stopServer, tapScreen, until,
} from '../../tests/web/browser/harness.mjs';

const { chromium } = createRequire(join(root, 'tests/web/browser/package.json'))('playwright-core');

const args = process.argv.slice(2);
const runs = Math.max(1, Number(args[args.indexOf('--runs') + 1]) || 3);
const asJson = args.includes('--json');
const only = args.includes('--only') ? args[args.indexOf('--only') + 1] : null;
const traceSeconds = 3;

// ---- bytes on the wire -------------------------------------------------------------------------------------

// A TCP relay in front of the server that counts every byte the server sends: what a cold visit costs on the
// wire, compressed as served, the service worker's fetches included.
function relay(upstream) {
  const target = new URL(upstream);
  const counter = { bytes: 0, last: Date.now() };
  const server = createServer((client) => {
    const up = connect(Number(target.port), target.hostname);
    up.on('data', (d) => { counter.bytes += d.length; counter.last = Date.now(); });
    client.pipe(up);
    up.pipe(client);
    const end = () => { client.destroy(); up.destroy(); };
    client.on('error', end);
    up.on('error', end);
    client.on('close', end);
    up.on('close', end);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ address: `http://127.0.0.1:${server.address().port}/`, counter, close: () => server.close() });
  }));
}

// A file's size as the server sends it to a browser that accepts brotli and gzip.
function servedSize(address, path) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(path, address), { headers: { 'Accept-Encoding': 'br, gzip' } }, (res) => {
      let n = 0;
      res.on('data', (d) => { n += d.length; });
      res.on('end', () => resolve({ bytes: n, encoding: res.headers['content-encoding'] || 'none' }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function quiet(counter, ms, limit) {
  const start = Date.now();
  while (Date.now() - counter.last < ms && Date.now() - start < limit) await new Promise((r) => setTimeout(r, 100));
}

// A first visit on an empty profile: no cache, no service worker, no saved progress.
async function coldVisit(address) {
  const wire = await relay(address);
  const profile = mkdtempSync(join(tmpdir(), 'tapstage-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox'], ...phone,
  });
  try {
    const page = await context.newPage();
    const started = Date.now();
    // The splash, the menu and the opening run eight times faster: what is fetched stays the same.
    await page.goto(`${wire.address}?speed=8`);
    await page.waitForFunction(() => window.tapstageFirstFrame !== undefined, null, { timeout: 120_000 });
    const firstFrame = await page.evaluate(() => window.tapstageFirstFrame);
    const atFirstFrame = wire.counter.bytes;
    await until(page, 'the menu', "s.scene === 'Menu'");
    await tapScreen(page, 640, 360); // New game
    await until(page, 'the first room', "s.scene === 'Room0'");
    const atFirstRoom = wire.counter.bytes;
    const firstRoomMs = Date.now() - started;
    // Whatever the page and its service worker still fetch afterwards (the offline copy).
    await quiet(wire.counter, 3000, 60_000);
    const total = wire.counter.bytes;
    await page.close();

    // A second visit: served by the offline copy where there is one.
    const again = await context.newPage();
    await again.goto(wire.address);
    await again.waitForFunction(() => window.tapstageFirstFrame !== undefined, null, { timeout: 120_000 });
    const warmFirstFrame = await again.evaluate(() => window.tapstageFirstFrame);
    await again.close();
    return { firstFrame, warmFirstFrame, atFirstFrame, atFirstRoom, firstRoomMs, total };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
    wire.close();
  }
}

// ---- the frame, from a trace ---------------------------------------------------------------------------------

const categories = [
  'toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.frame',
  'blink', 'cc', 'viz', 'gpu', 'benchmark',
];

async function trace(cdp, seconds) {
  const events = [];
  const collect = (d) => { for (const e of d.value) events.push(e); };
  cdp.on('Tracing.dataCollected', collect);
  const complete = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: { includedCategories: categories } });
  await new Promise((r) => setTimeout(r, seconds * 1000));
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', collect);
  return events;
}

const percentile = (values, p) => {
  if (!values.length) return NaN;
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};
const median = (v) => percentile(v, 50);

// The frames of a trace. Each begins with the renderer's main frame (the page's animation frame: the engine
// step and the canvas calls, whose raster runs inside them on a software canvas; then the lifecycle and the
// commit, which hands the canvas over); the renderer compositor's draw and the display compositor's draw
// (SoftwareRenderer: the canvas onto the screen) that follow it up to the next main frame are its own too.
function frames(events) {
  const threads = new Map();
  const processes = new Map();
  for (const e of events) {
    if (e.ph !== 'M') continue;
    if (e.name === 'thread_name') threads.set(`${e.pid}/${e.tid}`, e.args.name);
    if (e.name === 'process_name') processes.set(e.pid, e.args.name);
  }
  const thread = (e) => threads.get(`${e.pid}/${e.tid}`);
  // Only the page's renderer: the one whose main thread ran the animation frames.
  const fired = events.filter((e) => e.ph === 'X' && e.name === 'FireAnimationFrame');
  const pid = fired.length ? fired[0].pid : -1;
  const complete = events.filter((e) => e.ph === 'X' && e.dur !== undefined);
  const mains = complete.filter((e) => e.pid === pid && thread(e) === 'CrRendererMain' && e.name === 'ProxyMain::BeginMainFrame')
    .sort((a, b) => a.ts - b.ts);
  const out = mains.map((m) => ({ ts: m.ts, main: m.dur / 1000, script: 0, commit: 0, compositor: 0, display: 0 }));
  const owner = (ts) => {
    let lo = 0, hi = mains.length - 1, at = -1;
    while (lo <= hi) { const mid = (lo + hi) >> 1; if (mains[mid].ts <= ts) { at = mid; lo = mid + 1; } else hi = mid - 1; }
    return at >= 0 ? out[at] : null;
  };
  for (const e of complete) {
    const f = owner(e.ts);
    if (!f) continue;
    const t = thread(e);
    if (e.pid === pid && t === 'CrRendererMain') {
      if (e.name === 'FireAnimationFrame') f.script += e.dur / 1000;
      else if (e.name === 'Commit') f.commit += e.dur / 1000;
    } else if (e.pid === pid && t === 'Compositor' && e.name === 'ProxyImpl::ScheduledActionDraw') {
      f.compositor += e.dur / 1000;
    } else if (t === 'VizCompositorThread' && e.name === 'Display::DrawAndSwap') {
      f.display += e.dur / 1000;
    }
  }
  for (const f of out) f.whole = f.main + f.compositor + f.display;
  // Animation frames the page ran: a main frame may also come without one.
  const ran = fired.filter((e) => e.pid === pid).sort((a, b) => a.ts - b.ts);
  const span = ran.length > 1 ? (ran.at(-1).ts - ran[0].ts) / 1e6 : 0;
  return { frames: out.slice(0, -1), span, fps: span > 0 ? (ran.length - 1) / span : 0 };
}

// A room's frames, as a script plays it (a scene and a few seconds in it), or as the game shows it on its own
// (the menu, reached from the start at normal speed).
const rooms = {
  salon: { url: '?script=scripts/demo/salon.script', ready: "s.scene === 'Salon' && s.frames >= 90" },
  salon_walking: { url: '?script=scripts/demo/salon_walk.script', ready: "s.scene === 'Salon' && s.frames >= 90" },
  menu: { url: '', ready: "s.scene === 'Menu'" },
};

async function room(browser, address, name, rate) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(address + rooms[name].url);
    // The scene's load and its first frames are left out.
    await until(page, `${name} running`, rooms[name].ready);
    if (!rooms[name].url) await page.waitForTimeout(1000);
    const engineFrames = () => page.evaluate(() => [performance.now(), window.tapstageProbe().frames]);
    const seen = await engineFrames();
    const events = await trace(cdp, traceSeconds);
    const after = await engineFrames();
    const f = frames(events);
    const pick = (k) => f.frames.map((x) => x[k]);
    return {
      frames: f.frames.length,
      fps: f.fps,
      game_fps: ((after[1] - seen[1]) * 1000) / (after[0] - seen[0]),
      whole_p95: percentile(pick('whole'), 95),
      whole_median: median(pick('whole')),
      script_median: median(pick('script')),
      commit_median: median(pick('commit')),
      main_median: median(pick('main')),
      compositor_median: median(pick('compositor')),
      display_median: median(pick('display')),
      page_draw_ms: await page.evaluate(() => window.tapstageStats && window.tapstageStats()).catch(() => null),
    };
  } finally {
    await context.close();
  }
}

// ---- the run -------------------------------------------------------------------------------------------------

const address = await startServer();
const report = { site, viewport: '844x390@3', runs };
try {
  const code = {};
  for (const f of ['tapstage-web.wasm', 'tapstage-web.js', 'app.js', 'sw.js', 'index.html']) code[f] = await servedSize(address, f);
  report.code_bytes = code['tapstage-web.wasm'].bytes + code['tapstage-web.js'].bytes + code['app.js'].bytes;
  report.code_files = code;

  const colds = [];
  for (let i = 0; only !== 'frames' && i < runs; i++) colds.push(await coldVisit(address));
  const best = (k) => Math.min(...colds.map((c) => c[k]));
  if (colds.length) report.cold = {
    bytes_at_first_frame: best('atFirstFrame'), bytes_at_first_room: best('atFirstRoom'), bytes_total: best('total'),
    first_frame_ms: best('firstFrame'), warm_first_frame_ms: best('warmFirstFrame'), first_room_ms: best('firstRoomMs'),
  };

  const browser = only === 'visit' ? null : await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  try {
    const picked = args.includes('--rooms') ? args[args.indexOf('--rooms') + 1].split(',') : Object.keys(rooms);
    for (const name of only === 'visit' ? [] : picked) {
      if (!rooms[name]) throw new Error(`no room ${name}; the rooms are ${Object.keys(rooms).join(', ')}`);
      for (const rate of [1, 4]) {
        const all = [];
        for (let i = 0; i < runs; i++) all.push(await room(browser, address, name, rate));
        // The best run of several: other work on the machine only ever adds time.
        const key = rate === 1 ? (a, b) => a.whole_p95 - b.whole_p95 : (a, b) => b.fps - a.fps;
        report[`${name}_${rate === 1 ? 'normal' : 'throttled_4x'}`] = all.sort(key)[0];
      }
    }
  } finally {
    if (browser) await browser.close();
  }
} finally {
  await stopServer();
}

if (asJson) {
  console.log(JSON.stringify(report, null, 1));
} else {
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;
  const ms = (n) => `${n.toFixed(1)} ms`;
  const c = report.cold;
  console.log(`site ${site}, phone viewport 844 x 390 at device scale 3, best of ${runs} runs`);
  console.log(`code (wasm + js, as served)         ${kb(report.code_bytes)}  (${Object.entries(report.code_files).map(([f, v]) => `${f} ${kb(v.bytes)} ${v.encoding}`).join(', ')})`);
  if (c) {
  console.log(`cold visit, bytes at first frame    ${mb(c.bytes_at_first_frame)}`);
  console.log(`cold visit, bytes until first room  ${mb(c.bytes_at_first_room)}  (${(c.first_room_ms / 1000).toFixed(1)} s to Room0 through the menu at speed 8)`);
  console.log(`cold visit, bytes in all            ${mb(c.bytes_total)}  (the offline copy included)`);
  console.log(`first frame after navigation        ${ms(c.first_frame_ms)} cold, ${ms(c.warm_first_frame_ms)} again`);
  }
  for (const name of Object.keys(rooms)) {
    if (!report[`${name}_normal`]) continue;
    const n = report[`${name}_normal`], t = report[`${name}_throttled_4x`];
    console.log(`${name.padEnd(14)} whole frame p95 ${ms(n.whole_p95)} (median ${ms(n.whole_median)}: main ${ms(n.main_median)} of which script ${ms(n.script_median)} and commit ${ms(n.commit_median)}, compositor ${ms(n.compositor_median)}, display ${ms(n.display_median)}), ${n.fps.toFixed(1)} fps`);
    console.log(`${''.padEnd(14)} CPU 4x slower: ${t.fps.toFixed(1)} frames a second (game ${t.game_fps.toFixed(1)}), whole frame median ${ms(t.whole_median)}, p95 ${ms(t.whole_p95)}`);
  }
}
