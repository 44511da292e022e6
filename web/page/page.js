// Starts the game in the page: downloads the content (a loading bar shows the bytes), restores
// the saved data from IndexedDB, runs the program, and keeps the saved data in IndexedDB.
//
// Query options (for links and tests; anything else is ignored): scene=NAME, autoplay=1,
// seed=N, frames=N (stop after N frames and write a report), report=1.
'use strict';

(() => {
  const started = performance.now();
  const params = new URLSearchParams(location.search);
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // What tests and curious players can read: frames run, when the first one ran, how it ended.
  const state = (window.shardline = {
    started: false,
    frames: 0,
    firstFrameMs: null,
    loadedMs: null,
    done: false,
    exitCode: null,
    report: null,
    syncs: 0,
    errors: [],
    log: [],
  });

  function fail(message) {
    state.errors.push(message);
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = message;
    console.error(message);
  }

  // ---- arguments: only known options with checked values reach the program
  const args = ['--content', '/content', '--data-dir', '/data'];
  const scene = params.get('scene');
  if (scene !== null) {
    if (/^[A-Za-z0-9_ -]{1,64}$/.test(scene)) args.push('--scene', scene);
    else console.warn('ignoring a bad scene name');
  }
  if (params.get('autoplay') === '1') args.push('--autoplay');
  const seed = params.get('seed');
  if (seed !== null && /^\d{1,9}$/.test(seed)) args.push('--seed', seed);
  const frames = params.get('frames');
  if (frames !== null && /^\d{1,7}$/.test(frames)) args.push('--frames', frames);
  const wantReport = params.get('report') === '1' || frames !== null;
  if (wantReport) args.push('--report', '/tmp/report.json');
  args.push('--size', `${Math.max(1, innerWidth)}x${Math.max(1, innerHeight)}`);

  // ---- the saved data: IndexedDB behind /data, written back after each change
  let syncing = false;
  let syncAgain = false;
  function syncData() {
    if (!window.Module || !Module.FS) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      state.syncs++;
      if (err) console.error('saving to IndexedDB failed', err);
      if (syncAgain) {
        syncAgain = false;
        syncData();
      }
    });
  }
  // Many writes in one frame make one sync.
  let syncQueued = false;
  function queueSync() {
    if (syncQueued) return;
    syncQueued = true;
    setTimeout(() => {
      syncQueued = false;
      syncData();
    }, 0);
  }
  const underData = (p) => typeof p === 'string' && (p === '/data' || p.startsWith('/data/'));

  // ---- content: everything but the sounds first, with the first scene's sounds; the rest after
  let manifest = null;
  const files = new Map(); // path -> Uint8Array, until written to the file system
  let fsReady = false;
  function writeContent(path, bytes) {
    const full = '/content/' + path;
    Module.FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
    Module.FS.writeFile(full, bytes);
  }
  function arrived(path, bytes) {
    if (fsReady) writeContent(path, bytes);
    else files.set(path, bytes);
  }
  async function fetchFile(path, onBytes) {
    const response = await fetch('content/' + encodeURI(path));
    if (!response.ok) throw new Error(`content/${path}: HTTP ${response.status}`);
    if (!response.body || !onBytes) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes;
  }
  // Fetches a list of files, a few at a time.
  async function fetchAll(list, onBytes) {
    let next = 0;
    const worker = async () => {
      while (next < list.length) {
        const f = list[next++];
        arrived(f.path, await fetchFile(f.path, onBytes));
      }
    };
    await Promise.all(Array.from({ length: Math.min(6, list.length) }, worker));
  }

  async function loadFirstContent() {
    const response = await fetch('manifest.json');
    if (!response.ok) throw new Error('manifest.json: HTTP ' + response.status);
    manifest = await response.json();
    const core = manifest.content.filter((f) => !f.path.endsWith('.ogg'));
    // The scene that opens first: the one asked for, else the head of the scene list.
    let first = scene;
    const list = core.find((f) => f.path === 'scenes/scenes.json');
    if (!first && list) {
      const bytes = await fetchFile(list.path);
      files.set(list.path, bytes);
      try {
        const json = JSON.parse(new TextDecoder().decode(bytes));
        const names = Array.isArray(json) ? json : json.scenes;
        if (Array.isArray(names) && names.length) first = typeof names[0] === 'string' ? names[0] : names[0].name;
      } catch (e) {
        console.warn('scenes.json unreadable here; the program will say why', e);
      }
    }
    const firstSounds = new Set((manifest.scenes && manifest.scenes[first]) || []);
    const now = manifest.content.filter((f) => !files.has(f.path) && (!f.path.endsWith('.ogg') || firstSounds.has(f.path)));
    const later = manifest.content.filter((f) => f.path.endsWith('.ogg') && !firstSounds.has(f.path));
    // The reader counts bytes as unpacked, so progress is in unpacked sizes.
    const total = now.reduce((a, f) => a + f.size, 0) || 1;
    let got = 0;
    await fetchAll(now, (n) => {
      got += n;
      const pct = Math.min(100, Math.round((100 * got) / total));
      fill.style.width = pct + '%';
      loading.setAttribute('aria-valuenow', String(pct));
      status.textContent = `Loading… ${pct}%`;
    });
    return later;
  }

  // ---- the program
  const programReady = new Promise((resolve) => {
    window.Module = {
      canvas,
      arguments: args,
      print: (text) => {
        state.log.push(text);
        console.log(text);
      },
      printErr: (text) => {
        state.log.push(text);
        console.warn(text);
      },
      preRun: [
        () => {
          const FS = Module.FS;
          FS.mkdir('/data');
          FS.mount(Module.IDBFS, {}, '/data');
          Module.addRunDependency('restore saved data');
          FS.syncfs(true, (err) => {
            if (err) console.error('restoring from IndexedDB failed', err);
            Module.removeRunDependency('restore saved data');
          });
        },
      ],
      onRuntimeInitialized: resolve,
      onAbort: (what) => fail('The game stopped: ' + what),
      // Called by the engine's browser loop.
      shardlineStarted: () => {
        state.started = true;
      },
      shardlineFrame: (n) => {
        state.frames = n;
        if (state.firstFrameMs === null) {
          state.firstFrameMs = performance.now() - started;
          loading.classList.add('done');
        }
      },
      shardlineDone: (code) => {
        state.exitCode = code;
        if (wantReport) {
          try {
            state.report = JSON.parse(Module.FS.readFile('/tmp/report.json', { encoding: 'utf8' }));
          } catch (e) {
            state.errors.push('no report: ' + e);
          }
        }
        syncData();
        state.done = true;
      },
      shardlineSyncData: queueSync,
    };
  });

  const script = document.createElement('script');
  script.src = 'shardline.js';
  script.async = true;
  script.onerror = () => fail('Could not load the game (shardline.js).');
  document.body.appendChild(script);

  Promise.all([loadFirstContent(), programReady])
    .then(([later]) => {
      const FS = Module.FS;
      for (const [path, bytes] of files) writeContent(path, bytes);
      files.clear();
      fsReady = true;
      // The stores' atomic renames, removals and closed files under /data are commits too (the
      // settings store asks itself, through the engine's DataFolder::committed).
      const rename = FS.rename;
      FS.rename = (from, to) => {
        const r = rename(from, to);
        if (underData(from) || underData(to)) queueSync();
        return r;
      };
      const unlink = FS.unlink;
      FS.unlink = (p) => {
        const r = unlink(p);
        if (underData(p)) queueSync();
        return r;
      };
      const close = FS.close;
      FS.close = (stream) => {
        const wrote = stream && (stream.flags & 3) !== 0 && underData(stream.path);
        const r = close(stream);
        if (wrote) queueSync();
        return r;
      };
      state.loadedMs = performance.now() - started;
      status.textContent = 'Starting…';
      try {
        Module.callMain(args);
      } catch (e) {
        if (e !== 'unwind') fail('The game could not start: ' + e);
      }
      if (!state.started && !state.errors.length) {
        // main returned before its loop began: bad content or arguments (its log says which).
        const last = state.log.filter((l) => l.startsWith('shardline:')).pop();
        fail('The game could not start' + (last ? ': ' + last.replace(/^shardline: /, '') : '.'));
      }
      // The rest of the sounds, behind the first frame.
      fetchAll(later).catch((e) => console.error('sounds not loaded', e));
    })
    .catch((e) => fail('Could not load the game: ' + e.message));

  // ---- life of the page
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') syncData();
  });
  window.addEventListener('pagehide', syncData);

  // Browsers start audio only from a user gesture: resume it on the first tap or key.
  const unlockAudio = () => {
    const contexts = [];
    if (typeof AL !== 'undefined' && AL.currentCtx) contexts.push(AL.currentCtx.audioCtx);
    if (Module.SDL2 && Module.SDL2.audioContext) contexts.push(Module.SDL2.audioContext);
    for (const c of contexts) if (c && c.state !== 'running') c.resume();
  };
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    window.addEventListener(type, unlockAudio, { passive: true });
  }
})();
