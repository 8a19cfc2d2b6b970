// The site's server: every file but a picture comes compressed as the browser accepts it (brotli, else gzip,
// else as it is), each one decoding to the file's bytes, the build's FILE.br sent for FILE unless it is older;
// nothing outside the site folder is served.
// usage: node serve_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { request } from 'node:http';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from 'node:zlib';

const site = resolve(process.argv[2]);
const serve = join(dirname(fileURLToPath(import.meta.url)), '../../apps/web/serve.mjs');
async function start(dir) {
  const child = spawn(process.execPath, [serve, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return [child, await new Promise((ok) => child.stdout.once('data', (d) => ok(String(d).trim().replace(/\/$/, ''))))];
}
let [server, address] = await start(site);

function get(path, encoding) {
  return new Promise((ok, fail) => {
    const req = request(address + path, { headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (res) => {
      const parts = [];
      res.on('data', (p) => parts.push(p));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

try {
  const wasm = readFileSync(join(site, 'tapstage-web.wasm'));
  const cases = [
    { accepts: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
    { accepts: 'gzip', encoding: 'gzip', decode: gunzipSync },
    { accepts: '', encoding: undefined, decode: (b) => b },
  ];
  for (const c of cases) {
    const r = await get('/tapstage-web.wasm', c.accepts);
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], c.encoding, `accepting "${c.accepts}"`);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.ok(c.decode(r.body).equals(wasm), `the body accepting "${c.accepts}" decodes to the file`);
    if (c.encoding) assert.ok(r.body.length < wasm.length / 2, `compressed: ${r.body.length} of ${wasm.length} bytes`);
  }
  const picture = await get('/icon-192.png', 'br');
  assert.equal(picture.headers['content-encoding'], undefined, 'a picture is sent as it is');
  assert.ok(picture.body.equals(readFileSync(join(site, 'icon-192.png'))));
  assert.equal((await get('/../serve.mjs', 'br')).status, 404);
  assert.equal((await get('/..%2f..%2f..%2fetc%2fpasswd', 'br')).status, 403);
  // A FILE.br the build made is what is sent; one older than its file is passed over.
  server.kill();
  const dir = mkdtempSync(join(tmpdir(), 'tapstage-serve-'));
  try {
    const fresh = Buffer.from('fresh '.repeat(200)), made = brotliCompressSync(fresh);
    writeFileSync(join(dir, 'a.js'), fresh);
    writeFileSync(join(dir, 'a.js.br'), made);
    writeFileSync(join(dir, 'b.js'), fresh);
    writeFileSync(join(dir, 'b.js.br'), brotliCompressSync(Buffer.from('stale')));
    utimesSync(join(dir, 'b.js.br'), new Date(2000, 0, 1), new Date(2000, 0, 1));
    [server, address] = await start(dir);
    assert.ok((await get('/a.js', 'br')).body.equals(made), 'the build\'s a.js.br is sent as it is');
    assert.ok(brotliDecompressSync((await get('/b.js', 'br')).body).equals(fresh), 'an older b.js.br is passed over');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  console.log('ok compressed as accepted, the build\'s own brotli files, pictures as they are, nothing from outside the site');
} finally {
  server.kill();
}
