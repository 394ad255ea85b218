// Runs inside the game's module before main: the persistent file system, the flight record's switch, sound on the
// first touch, and what the page can do for the game (share, links, reminders).

// The player's progress lives in IndexedDB. Its files are copied in before main opens the store, and copied out
// after the frame of every change the store makes, and when the page is hidden or left.
const lvDataDir = '/persist';
let lvSyncing = false;
let lvSyncAgain = false;
let lvLastStamp = 0;

function lvSync(why) {
  if (lvSyncing) {
    lvSyncAgain = true;
    return;
  }
  lvSyncing = true;
  FS.syncfs(false, (error) => {
    lvSyncing = false;
    if (error) console.warn('lumivax: could not save progress to the browser (' + why + '): ' + error);
    Module.lvSaves = (Module.lvSaves || 0) + 1;
    if (lvSyncAgain) {
      lvSyncAgain = false;
      lvSync('again');
    }
  });
}

// The newest change time of any file under the data directory (MEMFS stamps every write).
function lvNewestStamp(path) {
  let newest = 0;
  for (const name of FS.readdir(path)) {
    if (name === '.' || name === '..') continue;
    const full = path + '/' + name;
    const node = FS.lookupPath(full).node;
    if (FS.isDir(node.mode)) newest = Math.max(newest, lvNewestStamp(full));
    else newest = Math.max(newest, node.timestamp || 0);
  }
  return newest;
}

function lvSyncIfChanged() {
  let stamp = 0;
  try {
    stamp = lvNewestStamp(lvDataDir);
  } catch (e) {
    return;
  }
  if (stamp !== lvLastStamp) {
    lvLastStamp = stamp;
    lvSync('a change');
  }
}

function lvWatchStore() {
  // Looked at after every frame (a handful of file stamps in memory), so a change starts out for IndexedDB in the
  // frame that made it; and on a timer as well, for the frames a hidden page does not draw.
  const pageAfterFrame = Module.postMainLoop;
  Module.postMainLoop = () => {
    if (pageAfterFrame) pageAfterFrame();
    lvSyncIfChanged();
  };
  setInterval(lvSyncIfChanged, 500);
  const leave = () => lvSync('leaving');
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') leave();
  });
  window.addEventListener('pagehide', leave);
}

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  if (lvQuery.has('script')) FS.writeFile('/tmp/lumivax-script', lvQuery.get('script'));
  if (lvScratch) return;
  // The data directory rule reads XDG_DATA_HOME: the game keeps <it>/lumivax/prefs.sqlite3.
  ENV.XDG_DATA_HOME = lvDataDir;
  FS.mkdir(lvDataDir);
  FS.mount(IDBFS, {}, lvDataDir);
  addRunDependency('lv-persist');
  FS.syncfs(true, (error) => {
    if (error) console.warn('lumivax: could not read saved progress from the browser: ' + error);
    try {
      lvLastStamp = lvNewestStamp(lvDataDir);
    } catch (e) {}
    lvWatchStore();
    removeRunDependency('lv-persist');
  });
});

// The command line comes from the page's address: ?events sends the flight record to the console (one JSON line
// per event), ?seed=N fixes the course, ?lang=CODE the language (--lang), ?fps shows the frame time,
// ?date=YYYY-MM-DD sets the game's clock to that day (today's course and its panel). ?dump=N plays N frames and
// prints the widget map (--dump-ui) to the console, with ?script=LINES (--script) as its touches; such a page keeps
// its progress in memory only, so it never touches the player's. ?daily-report=YYYY-MM-DD prints that day's course
// report (--course-report --daily, up to ?height=H) and plays nothing. Read before main, so set here and not in
// preRun.
const lvQuery = new URLSearchParams(location.search);
const lvScratch = lvQuery.has('dump') || lvQuery.has('daily-report');
Module.lvScratch = lvScratch;
{
  const args = Module.arguments || [];
  if (lvQuery.has('daily-report'))
    args.push('--course-report', '--daily', lvQuery.get('daily-report'), '--height', lvQuery.get('height') || '300',
              '--size', '540x960');  // the desktop's window: the course stands across the view's width
  if (lvQuery.has('date')) args.push('--date', lvQuery.get('date'));
  if (lvQuery.has('events')) args.push('--events', '/dev/stdout');
  if (lvQuery.has('seed')) args.push('--seed', lvQuery.get('seed'));
  if (lvQuery.has('lang')) args.push('--lang', lvQuery.get('lang'));
  if (lvQuery.has('fps')) args.push('--fps-overlay');
  if (lvQuery.has('dump')) args.push('--frames', lvQuery.get('dump') || '60', '--dump-ui', '--data-dir', '/tmp/lumivax');
  if (lvQuery.has('script')) args.push('--script', '/tmp/lumivax-script');
  // The first run's view takes the phone's shape: the window's size in CSS pixels (only its shape counts).
  if (!args.includes('--size'))
    args.push('--size', Math.max(90, Math.round(innerWidth)) + 'x' + Math.max(160, Math.round(innerHeight)));
  Module.arguments = args;
}

// Browsers keep sound off until the player touches the page: SDL's audio context is resumed on the first touch,
// click or key (and again whenever the browser suspended it).
function lvWakeSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state !== 'running') context.resume();
}
for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
  document.addEventListener(type, lvWakeSound, {capture: true, passive: true});
}

// What the page does for the game's platform services (src/platform/web). The share sheet where the browser has
// one, the clipboard otherwise; links in a new tab; a reminder is only noted, since a page cannot wake itself later.
Module.lvShare = (title, text, copy) => {
  if (navigator.share) {
    return navigator.share({title: title, text: text})
        .then(() => 'shared', (e) => (e && e.name === 'AbortError') ? 'cancelled' : lvCopy(copy));
  }
  return lvCopy(copy);
};
function lvCopy(text) {
  if (navigator.clipboard && navigator.clipboard.writeText)
    return navigator.clipboard.writeText(text).then(() => 'copied', () => 'failed');
  return Promise.resolve('failed');
}
Module.lvOpenLink = (url) => {
  window.open(url, '_blank', 'noopener');
};
// A buzz where the browser has one (Android's browsers; not desktops, not iOS Safari). Every asked buzz is
// counted in Module.lvBuzzes, for the web test.
Module.lvBuzzes = [];
Module.lvVibrate = (ms) => {
  Module.lvBuzzes.push(ms);
  return typeof navigator.vibrate === 'function' && navigator.vibrate(ms);
};
// The screen stays on while a run is played: a wake lock, taken again whenever the page comes back into view
// (the browser lets it go when the page is hidden). Module.lvScreenOn says what the game wants, lvScreenLock
// whether the browser holds it.
Module.lvScreenOn = false;
Module.lvScreenLock = null;
function lvTakeScreenLock() {
  if (!Module.lvScreenOn || Module.lvScreenLock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
  navigator.wakeLock.request('screen').then((lock) => {
    if (!Module.lvScreenOn) {
      lock.release();
      return;
    }
    Module.lvScreenLock = lock;
    lock.addEventListener('release', () => {
      if (Module.lvScreenLock === lock) Module.lvScreenLock = null;
    });
  }, (e) => console.warn('lumivax: the screen may sleep (' + e.message + ')'));
}
Module.lvKeepScreenOn = (on) => {
  Module.lvScreenOn = on;
  if (on) lvTakeScreenLock();
  else if (Module.lvScreenLock) {
    const lock = Module.lvScreenLock;
    Module.lvScreenLock = null;
    lock.release();
  }
};
document.addEventListener('visibilitychange', lvTakeScreenLock);
// The phone's safe area (notch, rounded corners, home bar) in canvas pixels: top, right, bottom, left. The game
// keeps its screens' widgets inside it; the world is drawn under it.
const lvSafeProbe = document.createElement('div');
lvSafeProbe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;left:0;top:0;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
document.documentElement.appendChild(lvSafeProbe);
Module.lvSafeArea = () => {
  const style = getComputedStyle(lvSafeProbe);
  const scale = Module.canvas && Module.canvas.clientWidth > 0 ? Module.canvas.width / Module.canvas.clientWidth : 1;
  return ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map((side) => (parseFloat(style[side]) || 0) * scale);
};
Module.lvReminders = [];
Module.lvRemind = (id, delaySeconds, title, message) => {
  Module.lvReminders.push({id: id, at: Date.now() + delaySeconds * 1000, title: title, message: message});
};
