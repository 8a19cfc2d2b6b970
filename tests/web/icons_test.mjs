// The app icons show the game's art, not a near-blank square: each icon the manifest declares is a square PNG
// of the size it declares, with light and dark parts (the lettering and the lit window over the night), many
// colours, and no one colour covering most of it; the service worker keeps each of them offline. The plain
// icons are declared for "any" use and one of its own for "maskable" use: that one is fully opaque (the
// backdrop reaches every edge) and its light lettering lies within the central circle of 80 % of its width,
// the part a launcher's mask of any shape keeps.
//
// usage: node icons_test.mjs SITE   (the site folder of the web build)

import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

// The pixels of an 8-bit RGB or RGBA PNG without interlacing, as RGBA rows.
function decodePng(bytes, name) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error(`${name}: not a PNG image`);
  let width = 0, height = 0, type = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
        throw new Error(`${name}: not an 8-bit RGB or RGBA PNG without interlacing`);
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const raw = inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      if (predicted === undefined) throw new Error(`${name}: unknown row filter ${filter}`);
      rows[y * stride + x] = (v + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    for (let k = 0; k < 3; k++) rgba[i * 4 + k] = rows[i * channels + k];
    rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// What makes an icon a picture: the spread of its lightness, its brightest part, how many colours it has and
// how much of it the commonest colour covers.
function measure({ width, height, rgba }) {
  const n = width * height, counts = new Map();
  let sum = 0, sum2 = 0;
  const lights = [];
  for (let i = 0; i < n; i++) {
    const r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2];
    const l = 0.299 * r + 0.587 * g + 0.114 * b;
    sum += l;
    sum2 += l * l;
    lights.push(l);
    const key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  lights.sort((x, y) => x - y);
  const mean = sum / n;
  return {
    spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)),
    brightest: lights[Math.floor(n * 0.998)], // the top 0.2 %: lettering, a lit window
    colours: counts.size,
    commonest: Math.max(...counts.values()) / n,
  };
}

// How many pixels are not fully opaque, and how many of the light, colourless ones (the lettering: no
// channel below 150, which leaves out the warm window and lamps) lie inside and outside the central circle of
// 80 % of the width.
function maskFigures({ width, height, rgba }) {
  let seeThrough = 0, inside = 0, outside = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      if (rgba[i + 3] !== 255) seeThrough++;
      if (Math.min(rgba[i], rgba[i + 1], rgba[i + 2]) < 150) continue;
      if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= 0.4 * width) inside++;
      else outside++;
    }
  }
  return { seeThrough, inside, outside };
}

const site = process.argv[2];
let failed = 0;
function report(name, problems, figures) {
  if (problems.length) {
    failed++;
    console.log(`FAIL ${name}: ${problems.join('; ')} (${figures})`);
  } else {
    console.log(`ok ${name}: ${figures}`);
  }
}

const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
const cached = JSON.parse(/var FILES = (\[.*\]);/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1]);
const icons = manifest.icons || [];
const purposes = (icon) => (icon.purpose || 'any').split(/\s+/);
const maskable = icons.filter((icon) => purposes(icon).includes('maskable'));
const plain = icons.filter((icon) => !purposes(icon).includes('maskable'));
{
  const problems = [];
  if (maskable.length !== 1) problems.push(`${maskable.length} icons are declared maskable, not one`);
  for (const icon of plain)
    if (purposes(icon).join(' ') !== 'any') problems.push(`${icon.src} is declared "${icon.purpose}", not "any"`);
  for (const size of [192, 512])
    if (!plain.some((icon) => icon.sizes === `${size}x${size}`)) problems.push(`no plain icon of ${size} pixels`);
  for (const icon of maskable) {
    if (purposes(icon).join(' ') !== 'maskable') problems.push(`${icon.src} is declared "${icon.purpose}"`);
    if (plain.some((other) => other.src === icon.src)) problems.push(`${icon.src} is also a plain icon`);
  }
  for (const icon of icons) {
    if (!existsSync(join(site, icon.src))) problems.push(`${icon.src} is not in the site`);
    if (!cached.includes(icon.src)) problems.push(`the service worker does not keep ${icon.src}`);
  }
  report('manifest.webmanifest', problems, icons.map((icon) => `${icon.src} ${icon.purpose}`).join(', '));
}

for (const entry of icons) {
  const name = entry.src;
  if (!existsSync(join(site, name))) continue;
  const size = Number(/^(\d+)x\1$/.exec(entry.sizes || '')?.[1]);
  const icon = decodePng(readFileSync(join(site, name)), name);
  const m = measure(icon);
  const problems = [];
  if (icon.width !== size || icon.height !== size)
    problems.push(`is ${icon.width} x ${icon.height}, declared ${entry.sizes}`);
  if (m.spread < 8) problems.push(`its lightness hardly varies (spread ${m.spread.toFixed(1)})`);
  if (m.brightest < 150) problems.push(`nothing in it is light (the brightest part is ${m.brightest.toFixed(0)})`);
  if (m.colours < 40) problems.push(`it has only ${m.colours} colours`);
  if (m.commonest > 0.6) problems.push(`one colour covers ${(100 * m.commonest).toFixed(0)} % of it`);
  let figures = `spread ${m.spread.toFixed(1)}, brightest ${m.brightest.toFixed(0)}, ${m.colours} colours, ` +
    `commonest ${(100 * m.commonest).toFixed(1)} %`;
  if (purposes(entry).includes('maskable')) {
    const k = maskFigures(icon);
    if (k.seeThrough) problems.push(`${k.seeThrough} pixels are not opaque`);
    if (k.inside < 200) problems.push(`only ${k.inside} lettering pixels within the safe circle`);
    if (k.outside) problems.push(`${k.outside} lettering pixels lie outside the safe circle`);
    figures += `, lettering pixels ${k.inside} within the safe circle and ${k.outside} outside`;
  }
  report(name, problems, figures);
}
process.exit(failed ? 1 : 0);
