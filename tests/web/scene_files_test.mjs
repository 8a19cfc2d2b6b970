// What the phone build fetches by scene (content/demo/scene-files.json, made by tapstage-scene-files): every
// scene of the demo is listed with exactly the pictures and sounds its scene file names, each copied to the
// site at its listed size; the doors lead where the demo's rooms go; and the packed .data holds no picture or
// sound, so the first visit fetches only what the scenes on its way need.
// usage: node scene_files_test.mjs SITE_DIR CONTENT_DIR
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';

const site = resolve(process.argv[2]);
const content = resolve(process.argv[3]);
const list = JSON.parse(readFileSync(join(site, 'content/demo/scene-files.json'), 'utf8'));

// The pictures and sounds a scene file names: each object's visual image and sound file, children too.
function named(scene) {
  const out = new Set();
  const walk = (o) => {
    if (o.visual && o.visual.image) out.add(o.visual.image);
    if (o.sound && o.sound.file) out.add(o.sound.file);
    (o.children || []).forEach(walk);
  };
  (scene.objects || []).forEach(walk);
  return [...out].sort();
}

const scenes = readdirSync(join(content, 'scenes')).filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5));
assert.deepEqual(Object.keys(list.scenes).sort(), scenes.sort(), 'every scene is listed');
assert.equal(list.first, JSON.parse(readFileSync(join(content, 'game.json'), 'utf8')).first_scene);
for (const name of scenes) {
  const scene = JSON.parse(readFileSync(join(content, 'scenes', name + '.json'), 'utf8'));
  assert.deepEqual([...list.scenes[name].files].sort(), named(scene), `the files of ${name}`);
  for (const lead of list.scenes[name].leads) assert.ok(scenes.includes(lead), `${name} leads to ${lead}, a scene`);
}
for (const [file, size] of Object.entries(list.sizes)) {
  assert.equal(statSync(join(site, 'content/demo', file)).size, size, file);
  assert.equal(size, statSync(join(content, file)).size, file);
}
// The way into the game and a few of its doors.
const leads = (s) => list.scenes[s].leads;
assert.deepEqual(leads('Splash'), ['Splash2']);
assert.ok(leads('Menu').includes('Intro'), `the menu's new game: ${leads('Menu')}`);
assert.ok(leads('Room0').includes('Room1'), `the first room's door: ${leads('Room0')}`);
assert.ok(leads('Salon').includes('Room1') && leads('Salon').includes('Roof'), `the salon's doors: ${leads('Salon')}`);

const data = readFileSync(join(site, 'tapstage-web.data'));
assert.equal(data.indexOf(Buffer.from([0x89, 0x50, 0x4e, 0x47])), -1, 'no picture is packed');
assert.equal(data.indexOf(Buffer.from('OggS')), -1, 'no sound is packed');
console.log(`scene files: ${scenes.length} scenes, ${Object.keys(list.sizes).length} files; 1 passed, 0 failed`);
