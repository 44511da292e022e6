// Assembles the web site: our page, the game's JS and wasm, and the content made lighter for the
// web — every WAV becomes OGG (the engine's decoder reads both; the scenes' references follow),
// and every file that compresses is also stored gzipped for the server to send as is.
// A manifest lists the files with their sizes and, for each scene, the sounds it refers to (the
// page fetches the first scene's sounds before the first frame and the rest behind it).
//
// node make-site.mjs --page DIR --content DIR --js FILE.js --out DIR --sox PATH
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const k of ['page', 'content', 'js', 'out', 'sox']) {
  if (!args[k]) {
    console.error(`make-site: --${k} is missing`);
    process.exit(2);
  }
}

const out = args.out;
const contentOut = path.join(out, 'content');
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(contentOut, { recursive: true });

// Files the build copies into its content folder that are not content.
const skip = (rel) => rel.startsWith('CMakeFiles') || rel.endsWith('.cmake') || rel === 'Makefile';
const compressible = /\.(json|js|wasm|ttf|html|css|svg|txt)$/;

function walk(dir, base = dir) {
  const found = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) found.push(...walk(p, base));
    else found.push(path.relative(base, p));
  }
  return found.sort();
}

// WAV -> OGG, in parallel batches of sox runs (sox picks Vorbis from the extension).
const files = walk(args.content).filter((f) => !skip(f));
const wavs = files.filter((f) => f.endsWith('.wav'));
const renamed = new Map(); // "sounds/x.wav" -> "sounds/x.ogg"
{
  const jobs = Math.max(1, Math.min(8, os.cpus().length));
  const queue = [...wavs];
  const running = [];
  const { spawn } = await import('node:child_process');
  const convert = (rel) =>
    new Promise((resolve, reject) => {
      const ogg = rel.replace(/\.wav$/, '.ogg');
      fs.mkdirSync(path.dirname(path.join(contentOut, ogg)), { recursive: true });
      const p = spawn(args.sox, [path.join(args.content, rel), '-C', '3', path.join(contentOut, ogg)], {
        stdio: ['ignore', 'ignore', 'inherit'],
      });
      p.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`sox failed on ${rel}`))));
      renamed.set(rel, ogg);
    });
  while (queue.length || running.length) {
    while (queue.length && running.length < jobs) {
      const job = convert(queue.shift()).finally(() => running.splice(running.indexOf(job), 1));
      running.push(job);
    }
    await Promise.race(running);
  }
}

// JSON content: sound references follow the renamed files. Only whole string values naming a
// converted file change.
function rewrite(value) {
  if (typeof value === 'string') return renamed.get(value) ?? value;
  if (Array.isArray(value)) return value.map(rewrite);
  if (value && typeof value === 'object') {
    const o = {};
    for (const [k, v] of Object.entries(value)) o[k] = rewrite(v);
    return o;
  }
  return value;
}
const soundRefs = new Map(); // json file -> sounds it names
const templateRefs = new Map(); // json file -> other content files it names
const isContentFile = new Set(files.map((f) => f.replace(/\.wav$/, '.ogg')));
for (const rel of files) {
  if (rel.endsWith('.wav')) continue;
  const dst = path.join(contentOut, rel);
  fs.mkdirSync(path.dirname(dst), { recursive: true });
  if (!rel.endsWith('.json')) {
    fs.copyFileSync(path.join(args.content, rel), dst);
    continue;
  }
  const text = fs.readFileSync(path.join(args.content, rel), 'utf8');
  let json;
  try {
    json = JSON.parse(text);
  } catch (e) {
    console.error(`make-site: ${rel}: not JSON: ${e.message}`);
    process.exit(3);
  }
  const rewritten = rewrite(json);
  fs.writeFileSync(dst, JSON.stringify(rewritten));
  const sounds = new Set();
  const others = new Set();
  const visit = (v) => {
    if (typeof v === 'string') {
      if (v.endsWith('.ogg') && isContentFile.has(v)) sounds.add(v);
      else if (isContentFile.has(v) || isContentFile.has(v + '.json')) others.add(isContentFile.has(v) ? v : v + '.json');
      else if (isContentFile.has('templates/' + v + '.json')) others.add('templates/' + v + '.json');
    } else if (Array.isArray(v)) v.forEach(visit);
    else if (v && typeof v === 'object') Object.values(v).forEach(visit);
  };
  visit(rewritten);
  soundRefs.set(rel, sounds);
  templateRefs.set(rel, others);
}

// The sounds a scene needs: those it names and those of the templates and clips it names.
function soundsOf(rel, seen = new Set()) {
  if (seen.has(rel)) return new Set();
  seen.add(rel);
  const all = new Set(soundRefs.get(rel) ?? []);
  for (const o of templateRefs.get(rel) ?? []) for (const s of soundsOf(o, seen)) all.add(s);
  return all;
}
const scenes = {};
for (const rel of files.filter((f) => /^scenes\/[^/]+\.json$/.test(f))) {
  scenes[path.basename(rel, '.json')] = [...soundsOf(rel)].sort();
}

// The page and the program.
for (const f of fs.readdirSync(args.page)) fs.copyFileSync(path.join(args.page, f), path.join(out, f));
const wasm = args.js.replace(/\.js$/, '.wasm');
fs.copyFileSync(args.js, path.join(out, 'shardline.js'));
fs.copyFileSync(wasm, path.join(out, 'shardline.wasm'));

// Gzipped twins, kept only where they save something.
const listing = [];
for (const rel of walk(out)) {
  const p = path.join(out, rel);
  const size = fs.statSync(p).size;
  let gz = null;
  if (compressible.test(rel)) {
    const packed = zlib.gzipSync(fs.readFileSync(p), { level: 9 });
    if (packed.length < size * 0.9) {
      fs.writeFileSync(p + '.gz', packed);
      gz = packed.length;
    }
  }
  listing.push({ path: rel, size, gzip: gz });
}
const content = listing
  .filter((f) => f.path.startsWith('content/'))
  .map((f) => ({ path: f.path.slice('content/'.length), size: f.size, transfer: f.gzip ?? f.size }));
fs.writeFileSync(path.join(out, 'manifest.json'), JSON.stringify({ content, scenes }, null, 1));

// Sizes, for the build log and the notes.
const sum = (pred, key) => listing.filter(pred).reduce((a, f) => a + (key === 'gzip' ? f.gzip ?? f.size : f.size), 0);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
const isContent = (f) => f.path.startsWith('content/');
const sounds = (f) => f.path.endsWith('.ogg');
console.log(
  `site: wasm ${mb(sum((f) => f.path === 'shardline.wasm'))} (gzip ${mb(sum((f) => f.path === 'shardline.wasm', 'gzip'))}), ` +
    `js ${mb(sum((f) => f.path === 'shardline.js'))} (gzip ${mb(sum((f) => f.path === 'shardline.js', 'gzip'))}), ` +
    `content ${mb(sum(isContent))} (sent ${mb(sum(isContent, 'gzip'))}; sounds ${mb(sum(sounds))} OGG from ` +
    `${mb(wavs.reduce((a, w) => a + fs.statSync(path.join(args.content, w)).size, 0))} WAV)`,
);
