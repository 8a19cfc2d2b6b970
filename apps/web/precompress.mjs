// Writes FILE.br beside each FILE named, brotli at its highest quality: the code, which every first visit
// fetches, made as small as brotli makes it once at build time rather than at each server's first request.
// serve.mjs sends FILE.br for FILE where it is there and not older; a real host can do the same.
// usage: node precompress.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';

for (const file of process.argv.slice(2)) {
  const body = readFileSync(file);
  writeFileSync(`${file}.br`, brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
}
