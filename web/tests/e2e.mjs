// End to end in Debian's headless Chromium: the site at a phone's viewport (390x844, touch),
// Level1 played by the autoplay player to its finish, the records kept across a reload (the
// settings store in IndexedDB), the canvas following a turn to landscape, screenshots.
//
// node e2e.mjs --site build-web/site --out build-web/e2e
import fs from 'node:fs';
import path from 'node:path';
import { Browser, startServer } from './cdp.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const site = path.resolve(args.site || 'build-web/site');
const out = path.resolve(args.out || 'build-web/e2e');
fs.mkdirSync(out, { recursive: true });

// Waits for an expression about the game, failing at once when the page reports an error.
function game(page, expression, timeoutMs, what) {
  return page
    .waitFor(`window.shardline && (window.shardline.errors.length ? 'ERROR: ' + window.shardline.errors.join('; ') : (${expression}))`, timeoutMs, what)
    .then((v) => {
      if (typeof v === 'string' && v.startsWith('ERROR: ')) throw new Error(v);
      return v;
    });
}

let passed = 0;
let failed = 0;
const figures = {};
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

const server = await startServer(site);
const browser = await Browser.launch();
let page;
try {
  page = await browser.newPage();
  await page.emulatePhone(390, 844, 2);

  // ---- a first visit: Level1 by autoplay to the end of its run
  const t0 = Date.now();
  await page.goto(`${server.url}?scene=Level1&autoplay=1&seed=1&report=1`);
  // The loading bar, or the content already loaded: on a fast machine the load can end before
  // the first poll sees the bar.
  await page.waitFor('window.shardline && (window.shardline.loadedMs !== null || document.getElementById("fill"))', 30000, 'the loading bar');
  await page.screenshot(path.join(out, '01-loading.png'));
  const firstFrameMs = await game(page, 'window.shardline.firstFrameMs', 120000, 'the first frame');
  figures.firstFrameMs = Math.round(firstFrameMs);
  figures.contentLoadedMs = Math.round(await page.evaluate('window.shardline.loadedMs'));
  check(firstFrameMs > 0, 'first frame drawn', `${Math.round(firstFrameMs)} ms after the page started`);

  const canvas = await page.evaluate('({w: canvas.width, h: canvas.height, cw: canvas.clientWidth, ch: canvas.clientHeight})');
  check(canvas.cw === 390 && canvas.ch === 844, 'canvas fills the phone screen', JSON.stringify(canvas));

  // A tap: the page unlocks audio on the first one (the autoplay player does the playing).
  await page.tap(195, 600);
  const audio = await page.waitFor(
    `(() => { const c = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null; return c && c.state === 'running' ? c.state : null; })()`,
    5000, 'audio running after the first tap').catch((e) => e.message);
  check(audio === 'running', 'audio unlocked by the first tap', String(audio));

  await game(page, 'window.shardline.frames > 60', 60000, 'frames running');
  await new Promise((r) => setTimeout(r, 8000));
  await page.screenshot(path.join(out, '02-level1-playing.png'));

  const done = await game(page, 'window.shardline.done && window.shardline', 400000, 'the end of the autoplay run');
  figures.runWallSeconds = Math.round((Date.now() - t0) / 1000);
  await page.screenshot(path.join(out, '03-level1-finished.png'));
  check(done.exitCode === 0, 'the run ended cleanly', `exit code ${done.exitCode}; errors ${JSON.stringify(done.errors)}`);
  const report = done.report || {};
  const settings = report.settings || {};
  figures.frames = report.frames;
  figures.gameTime = report.gameTime;
  figures.frameMsAverage = report.timings && report.timings.frameMsAverage;
  check(settings.Level1Stars >= 1 && settings.Level1D > 0, 'Level1 finished with its records',
    JSON.stringify({ Level1Stars: settings.Level1Stars, Level1D: settings.Level1D, AssembleL: settings.AssembleL }));
  const syncs = await page.evaluate('window.shardline.syncs');
  check(syncs > 0, 'the data folder was written back to IndexedDB', `${syncs} syncs`);

  // ---- the same phone, later: the stored records are still there
  await new Promise((r) => setTimeout(r, 500));
  await page.goto(`${server.url}?scene=Level1&frames=3&report=1`);
  const again = await game(page, 'window.shardline.done && window.shardline', 120000, 'the second visit');
  const kept = (again.report && again.report.settings) || {};
  check(kept.Level1Stars === settings.Level1Stars && kept.Level1D === settings.Level1D && kept.AssembleL === settings.AssembleL,
    'records survive a reload', JSON.stringify({ Level1Stars: kept.Level1Stars, Level1D: kept.Level1D, AssembleL: kept.AssembleL }));

  // ---- the phone turned: the canvas follows
  await page.goto(`${server.url}?scene=Level1`);
  await game(page, 'window.shardline.frames > 10', 120000, 'the game running again');
  await page.emulatePhone(844, 390, 2);
  const turned = await page.waitFor(
    '(() => canvas.clientWidth === 844 && canvas.clientHeight === 390 && canvas.width > canvas.height ? {w: canvas.width, h: canvas.height} : null)()',
    10000, 'the canvas in landscape').catch((e) => e.message);
  check(typeof turned === 'object', 'canvas follows the turn to landscape', JSON.stringify(turned));
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot(path.join(out, '04-landscape.png'));

  // ---- the page hidden (another app in front): no frames, the data written back; then on again
  const before = await page.evaluate('({ frames: window.shardline.frames, syncs: window.shardline.syncs })');
  const setHidden = (hidden) => page.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: '${hidden ? 'hidden' : 'visible'}', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  })()`);
  await setHidden(true);
  await new Promise((r) => setTimeout(r, 300));
  const hiddenAt = await page.evaluate('window.shardline.frames');
  await new Promise((r) => setTimeout(r, 1500));
  const hiddenLater = await page.evaluate('({ frames: window.shardline.frames, syncs: window.shardline.syncs })');
  check(hiddenLater.frames === hiddenAt && hiddenLater.syncs > before.syncs, 'a hidden page plays no frames and saves',
    `frames ${hiddenAt} -> ${hiddenLater.frames}, syncs ${before.syncs} -> ${hiddenLater.syncs}`);
  await setHidden(false);
  const resumed = await game(page, `window.shardline.frames > ${hiddenLater.frames} + 3`, 20000, 'frames after showing again').catch((e) => e.message);
  check(resumed === true, 'the game goes on when the page shows again', String(resumed));

  const errors = page.exceptions;
  check(errors.length === 0, 'no uncaught exceptions in the page', errors.slice(0, 3).join(' | '));
} catch (e) {
  check(false, 'end-to-end run', e.message);
  if (page) {
    await page.screenshot(path.join(out, 'failure.png')).catch(() => {});
    console.log(page.console.slice(-30).join('\n'));
  }
} finally {
  await browser.close();
  server.stop();
}
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`screenshots: ${out}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
