// Starts Dorvanel in the page: one game per browser (a second tab is refused, as a second game
// on one settings store is), the settings store kept in IndexedDB, sound started by the first
// touch or key, and the query `?script=URL&seed=N&lang=xx` for a scripted run in the page.
'use strict';

(function () {
  const kStoreFolder = '/save';
  const kScriptFile = '/page/script.txt';
  const kShotsFolder = '/shots';
  const query = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');

  function setState(state, text) {
    document.body.dataset.state = state;
    if (text !== undefined) message.textContent = text;
    console.log('dorvanel: ' + state);
  }

  // The command line the page stands for.
  function gameArguments() {
    const args = ['--assets', '/assets', '--store', kStoreFolder + '/settings.db',
                  '--analytics-log', '/dev/stdout'];
    if (query.has('seed')) args.push('--seed', query.get('seed'));
    if (query.has('lang')) args.push('--lang', query.get('lang'));
    if (query.has('fake-ads')) args.push('--fake-ads');
    if (query.has('developer')) args.push('--developer');
    if (query.has('script')) args.push('--headless', '--script', kScriptFile, '--shots', kShotsFolder);
    return args;
  }

  // Copies the save folder to IndexedDB: one copy at a time, and one more when a change came in
  // while a copy was under way. Module.dorvanelSaved counts the finished copies.
  let copying = false;
  let copyAgain = false;
  function saveToDatabase() {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    Module.FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('dorvanel: the save could not be copied to the browser\'s storage: ' + error);
      else Module.dorvanelSaved += 1;
      if (copyAgain) {
        copyAgain = false;
        saveToDatabase();
      }
    });
  }

  // Browsers start sound only after the player's first touch or key.
  function startSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown', 'mousedown'])
    window.addEventListener(type, startSound, { capture: true, passive: true });

  // A hidden tab makes no sound; the game hears it as going to the background and pauses a run.
  document.addEventListener('visibilitychange', function () {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else audio.resume();
  });
  // The last changes go to the database before the page goes away, as far as the browser lets.
  window.addEventListener('pagehide', function () {
    if (Module.FS) saveToDatabase();
  });

  const fullscreen = document.getElementById('fullscreen');
  const root = document.documentElement;
  if (!root.requestFullscreen && !root.webkitRequestFullscreen) document.body.classList.add('no-fullscreen');
  fullscreen.addEventListener('click', function () {
    if (root.requestFullscreen) root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    else root.webkitRequestFullscreen();
    canvas.focus();
  });

  // Waits until `name` is done before the game starts.
  function dependency(name, work) {
    Module.preRun.push(function () {
      Module.addRunDependency(name);
      work(function () { Module.removeRunDependency(name); });
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    preRun: [],
    dorvanelSaved: 0,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    dorvanelState: function (state) {
      setState(state, state === 'failed' ? 'Dorvanel could not start.' : undefined);
    },
    dorvanelSaveToDatabase: saveToDatabase,
    dorvanelSettingsJson: function () { return Module.UTF8ToString(Module._dorvanel_settings_json()); },
    setStatus: function () {},
    onAbort: function () { setState('failed', 'Dorvanel stopped.'); },
  };

  // One game per browser: the store is the browser's, shared by its tabs.
  dependency('one-game', function (done) {
    if (!navigator.locks) return done(); // no locks outside a secure page: nothing to share
    navigator.locks.request('dorvanel-settings-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        setState('busy', 'Dorvanel is already open in another tab or window.');
        return undefined; // the game never starts here
      }
      done();
      return new Promise(function () {}); // held while the page lives
    });
  });
  dependency('saves', function (done) {
    const FS = Module.FS;
    FS.mkdir(kStoreFolder);
    FS.mount(FS.filesystems.IDBFS, {}, kStoreFolder);
    FS.mkdir(kShotsFolder);
    FS.syncfs(true, function (error) {
      if (error) console.warn('dorvanel: the saves could not be read from the browser\'s storage: ' + error);
      done();
    });
  });
  if (query.has('script')) {
    dependency('script', function (done) {
      fetch(query.get('script')).then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      }).then(function (text) {
        Module.FS.mkdirTree('/page');
        Module.FS.writeFile(kScriptFile, text);
        done();
      }).catch(function (error) {
        console.warn('dorvanel: cannot read the script ' + query.get('script') + ': ' + error);
        setState('failed', 'The script could not be read.');
      });
    });
  }
})();
