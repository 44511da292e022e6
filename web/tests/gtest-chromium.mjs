// Runs a googletest program built for the browser in Debian's headless Chromium (WebGL2 on
// SwiftShader) and passes on its output and exit code: how the drawing suites run on the web.
//
// node gtest-chromium.mjs --js build-web/tests/test_platform_render_browser.js --filter 'GlRender.*'
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Browser, startServer } from './cdp.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const js = path.resolve(args.js);
const base = path.basename(js, '.js');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'shardline-gtest-'));
for (const ext of ['.js', '.wasm', '.data']) {
  const f = path.join(path.dirname(js), base + ext);
  if (fs.existsSync(f)) fs.symlinkSync(f, path.join(dir, base + ext));
}
const gtestArgs = ['--gtest_color=no'];
if (args.filter) gtestArgs.push('--gtest_filter=' + args.filter);
fs.writeFileSync(
  path.join(dir, 'index.html'),
  `<!doctype html><html><body><canvas id="canvas" width="64" height="64"></canvas><script>
  window.result = null;
  window.lines = [];
  var Module = {
    canvas: document.getElementById('canvas'),
    arguments: ${JSON.stringify(gtestArgs)},
    // The drawing tests must draw here, not skip (as under xvfb-run natively).
    preRun: [function () { ENV.SHARDLINE_REQUIRE_GL = '1'; }],
    print: function (t) { window.lines.push(t); },
    printErr: function (t) { window.lines.push(t); },
    onExit: function (code) { window.result = { code: code }; },
    onAbort: function (what) { window.result = { code: 134, abort: String(what) }; },
  };
  </script><script src="${base}.js"></script></body></html>`,
);

const server = await startServer(dir);
const browser = await Browser.launch();
let code = 1;
try {
  const page = await browser.newPage();
  await page.goto(server.url);
  let printed = 0;
  const until = Date.now() + Number(args.timeout || 600) * 1000;
  for (;;) {
    const state = await page.evaluate('({ lines: window.lines || [], result: window.result })').catch(() => null);
    if (state) {
      for (; printed < state.lines.length; printed++) console.log(state.lines[printed]);
      if (state.result) {
        if (state.result.abort) console.log('aborted: ' + state.result.abort);
        code = state.result.code;
        break;
      }
    }
    if (page.exceptions.length && !(state && state.result)) {
      const fatal = page.exceptions.find((e) => !/unwind|ExitStatus/.test(e));
      if (fatal) {
        console.log('uncaught in the page: ' + fatal);
        break;
      }
    }
    if (Date.now() > until) {
      console.log('timed out');
      break;
    }
    await new Promise((r) => setTimeout(r, 200));
  }
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(dir, { recursive: true, force: true });
}
process.exit(code);
