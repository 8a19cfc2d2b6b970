// Serves the site folder on 127.0.0.1 only, with the headers the page wants: cross-origin isolation (precise
// timers), no caching by the browser (the service worker keeps the offline copy), the right types, and every
// file but a picture compressed (brotli, else gzip, as the browser accepts; each made once per file version,
// or for brotli FILE.br where the build made it: precompress.mjs).
// usage: node serve.mjs SITE_DIR [PORT [LOG]]   (PORT 0 picks a free one; the address is printed on stdout; with
// LOG, a line "PATH BYTES MS" is added to that file for each file sent: the bytes as sent, the time in
// milliseconds since 1970 when it was)
import { createServer } from 'node:http';
import { appendFileSync, readFileSync, statSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const root = normalize(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const log = process.argv[4] || null;
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.script': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

// Pictures are compressed already.
const stored = new Set(['.png']);
const packed = new Map(); // `${encoding} ${file}` -> { mtime, size, body }

function encodingFor(req, file) {
  if (stored.has(extname(file))) return null;
  const accepted = String(req.headers['accept-encoding'] || '');
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return null;
}

function compressed(encoding, file, info, body) {
  const key = `${encoding} ${file}`;
  const kept = packed.get(key);
  if (kept && kept.mtime === info.mtimeMs && kept.size === info.size) return kept.body;
  if (encoding === 'br') {
    try {
      if (statSync(`${file}.br`).mtimeMs >= info.mtimeMs) return readFileSync(`${file}.br`);
    } catch { /* none made: compressed here */ }
  }
  const out = encoding === 'br'
    ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } })
    : gzipSync(body, { level: 9 });
  packed.set(key, { mtime: info.mtimeMs, size: info.size, body: out });
  return out;
}

const server = createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) {
    res.writeHead(403).end();
    return;
  }
  try {
    const info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
    let body = await readFile(file);
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Vary': 'Accept-Encoding',
    };
    const encoding = encodingFor(req, file);
    if (encoding) {
      body = compressed(encoding, file, info, body);
      headers['Content-Encoding'] = encoding;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (log && req.method !== 'HEAD') appendFileSync(log, `${path} ${body.length} ${Date.now()}\n`);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
