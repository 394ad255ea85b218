// Plays the browser build in Debian's headless chromium through the DevTools protocol (puppeteer-core), as a
// phone would: the menu is drawn in the game's colours, a touch drag launches the ball and slingshots catch it,
// the balance survives a reload, the page starts offline, a day's course is the desktop's, and the frame times are
// reported.
// Usage: node web-test.js URL OUTDIR [REFERENCE.png]   (scripts/web-test.sh serves build-web/ and runs this)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [url, outDir, referencePng] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node web-test.js URL OUTDIR [REFERENCE.png]');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

// A current phone: 390 x 844 CSS pixels at three times the density, touch only.
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const SEED = 7;

const failures = [];
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A goal the page does not reach yet is printed as MISS and counted; it fails the test with LV_WEB_GOALS=strict.
const missedGoals = [];
const goal = (ok, what) => {
  if (process.env.LV_WEB_GOALS === 'strict') return check(ok, what);
  console.log((ok ? 'ok   ' : 'MISS ') + what);
  if (!ok) missedGoals.push(what);
  return ok;
};

// ---- PNG (chromium's screenshots: 8-bit RGB or RGBA, not interlaced) ------------------------------------------
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unsupported PNG');
      channels = {2: 3, 6: 4}[data[9]];
      if (!channels) throw new Error('unsupported PNG colour type ' + data[9]);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 3 + k] = row[x * channels + k];
    row.copy(previous);
  }
  return {width, height, pixels};
}

// Where the game's view stands on the page, in CSS pixels, as the game tells the page (Module.lvView, canvas pixels).
async function viewOf(page) {
  const v = await page.evaluate(() => Module.lvView || null);
  if (!v) return {x: 0, y: 0, w: PHONE.width, h: PHONE.height};
  const k = PHONE.deviceScaleFactor;
  return {x: v[0] / k, y: v[1] / k, w: v[2] / k, h: v[3] / k, px: v};
}

// What the lit part of a picture is made of: a histogram of its bright pixels (3 bits a channel) and their share.
function litColours(image, rect) {
  const bins = new Float64Array(512);
  let lit = 0, all = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y)
    for (let x = rect.x; x < rect.x + rect.w; ++x) {
      const o = (y * image.width + x) * 3;
      const r = image.pixels[o], g = image.pixels[o + 1], b = image.pixels[o + 2];
      ++all;
      if (Math.max(r, g, b) < 60) continue;
      ++lit;
      bins[((r >> 5) << 6) | ((g >> 5) << 3) | (b >> 5)] += 1;
    }
  if (lit > 0) for (let i = 0; i < bins.length; ++i) bins[i] /= lit;
  return {bins, share: lit / all};
}
const overlap = (p, q) => p.bins.reduce((sum, v, i) => sum + Math.min(v, q.bins[i]), 0);

const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
};

// ---- the page -------------------------------------------------------------------------------------------------
async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivax-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=user-gesture-required', '--no-first-run', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
  });
  try {
    // Lighthouse first, on a browser of its own whose profile has never seen the page: a first visit.
    if (process.env.LV_LIGHTHOUSE !== '0') await lighthouse(args);
    await play(browser);
    await speaksThePhonesLanguage(browser);
    await padOnAGermanPhone(browser);
    await climbsTheDaysCourse(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// ---- Lighthouse ------------------------------------------------------------------------------------------------
// Its mobile profile (a mid-range phone: a quarter of the CPU, a slow 4G link, simulated) on a first visit, as a
// player's phone first opens the page. The goals: a performance score of 0.9, interactive within 5 s, at most
// 700 KB over the wire.
const LIGHTHOUSE_GOALS = {performance: 0.9, interactiveMs: 5000, bytes: 700 * 1000};

async function lighthouse(chromiumArgs) {
  const {default: run} = await import('lighthouse');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivax-lighthouse-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [...chromiumArgs, '--remote-debugging-port=0'],
  });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await run(url, {port, output: 'json', logLevel: 'error', onlyCategories: ['performance']});
    fs.writeFileSync(path.join(outDir, 'lighthouse.json'), result.report);
    const lhr = result.lhr;
    const audit = (id) => lhr.audits[id] || {};
    const score = lhr.categories.performance.score;
    const interactive = audit('interactive').numericValue;
    const bytes = audit('total-byte-weight').numericValue;
    const ms = (id) => (audit(id).numericValue === undefined ? '?' : (audit(id).numericValue / 1000).toFixed(2) + ' s');
    console.log(`lighthouse ${lhr.lighthouseVersion} (mobile profile): performance ${score}, first paint ` +
                `${ms('first-contentful-paint')}, largest paint ${ms('largest-contentful-paint')}, speed index ` +
                `${ms('speed-index')}, interactive ${ms('interactive')}, total blocking time ` +
                `${Math.round(audit('total-blocking-time').numericValue)} ms, layout shift ` +
                `${(audit('cumulative-layout-shift').numericValue || 0).toFixed(3)}, ${Math.round(bytes / 1000)} KB sent`);
    for (const item of (audit('network-requests').details || {}).items || [])
      console.log(`  ${item.url.replace(url, '')} ${Math.round(item.transferSize / 1000)} KB sent ` +
                  `(${Math.round(item.resourceSize / 1000)} KB)`);
    if (lhr.runtimeError) check(false, `Lighthouse ran (${lhr.runtimeError.message})`);
    goal(score >= LIGHTHOUSE_GOALS.performance, `Lighthouse's performance score is at least ${LIGHTHOUSE_GOALS.performance} (${score})`);
    goal(interactive <= LIGHTHOUSE_GOALS.interactiveMs,
         `the page is interactive within ${LIGHTHOUSE_GOALS.interactiveMs / 1000} s (${(interactive / 1000).toFixed(2)} s)`);
    // What is sent depends on the build alone, not on the machine's load: met, it is a check.
    check(bytes <= LIGHTHOUSE_GOALS.bytes, `at most ${LIGHTHOUSE_GOALS.bytes / 1000} KB sent (${Math.round(bytes / 1000)} KB)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// The widget map of a scratch page (its progress only in memory): `frames` frames of the game at the phone's size,
// touched as `script` says (lines "seconds down|up x y" in fractions of the view), then its widgets as JSON.
async function widgetMap(browser, frames, script, {languages, safeArea, seconds = 60} = {}) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  // The languages a phone would give the page, before any of the page's own scripts run.
  if (languages)
    await page.evaluateOnNewDocument((list) => Object.defineProperty(navigator, 'languages', {get: () => list}), languages);
  if (safeArea) {
    // A notch and a home bar, as the phone's browser reports them to the page (env(safe-area-inset-*)).
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: safeArea});
  }
  const printed = new Promise((resolve) => page.on('console', (message) => {
    // The map is one JSON object with a "widgets" list among its fields (in no set order).
    const text = message.text();
    if (!text.startsWith('{') || !text.includes('"widgets"')) return;
    try {
      const map = JSON.parse(text);
      if (Array.isArray(map.widgets)) resolve(map);
    } catch (e) {
      // another line of the console that only looks like the map
    }
  }));
  let address = `${url}?seed=${SEED}&dump=${frames}`;
  if (script) address += '&script=' + encodeURIComponent(script);
  await page.goto(address, {waitUntil: 'load'});
  const map = await Promise.race([printed, sleep(seconds * 1000).then(() => null)]);
  // Where the view stood on the canvas, in canvas pixels (the map's fractions are of it).
  if (map) map.view = await page.evaluate(() => Module.lvView || null);
  await page.close();
  return map;
}
// A pad in the browser (SDL's game controller through the Gamepad API), on a German phone: the page is given a
// scripted navigator.getGamepads before its scripts run, the stick pulls the ball and A lets go; and the page's
// own texts speak German with the game ("Turn your phone" held sideways, the loading screen's last word). A
// browser context of its own: its store and its kept language are not the other pages'.
async function padOnAGermanPhone(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setViewport(PHONE);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', {get: () => ['de-DE', 'en']});
      // A standard-mapping pad as the Gamepad API reports one: a new timestamp whenever it changes.
      const pad = {id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                   axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
      const snapshot = () => ({...pad, axes: pad.axes.slice(), buttons: pad.buttons.map((b) => ({...b}))});
      Object.defineProperty(Navigator.prototype, 'getGamepads', {configurable: true, value: () => [snapshot()]});
      window.lvPad = {
        stick: (x, y) => {
          pad.axes[0] = x;
          pad.axes[1] = y;
          pad.timestamp += 1;
        },
        button: (index, down) => {
          pad.buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
          pad.timestamp += 1;
        },
      };
    });
    const events = [];
    page.on('console', (message) => {
      if (message.text().startsWith('{"t":')) {
        try {
          events.push(JSON.parse(message.text()));
        } catch (e) {}
      }
    });
    const first = (name, test = () => true) => events.find((e) => e.event === name && test(e));
    const waitFor = async (test, seconds) => {
      for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(50)) {
        const got = test();
        if (got) return got;
      }
      return null;
    };
    await page.goto(`${url}?events&seed=${SEED}`, {waitUntil: 'load'});
    const started = await waitFor(() => first('run_start'), 60);
    const connected = first('pad', (e) => e.connected === true);
    await sleep(500);
    await page.evaluate(() => lvPad.stick(0, 0.9));  // down, as far as 0.9 of the stick's travel
    await sleep(600);
    await page.evaluate(() => lvPad.button(0, true));  // A
    await sleep(150);
    await page.evaluate(() => {
      lvPad.button(0, false);
      lvPad.stick(0, 0);
    });
    const launched = await waitFor(() => first('launch'), 5);
    const caught = await waitFor(() => first('catch'), 8);
    const stick = first('pad', (e) => Array.isArray(e.stick) && e.stick[1] > 0.8);
    check(started && connected && stick && launched && launched.from === 'start' && caught,
          `a pad plays in the browser: it is seen (${connected ? 'connected' : 'not seen'}), its stick pulls ` +
              `(${stick ? stick.stick.map((v) => v.toFixed(2)).join(', ') : 'no stick'}), A lets go ` +
              `(${launched ? 'pull ' + launched.pullLength.toFixed(2) : 'no launch'}) and a slingshot catches the ball` +
              `${caught ? '' : ' (no catch)'}`);

    const loadingWord = await page.evaluate(() => document.getElementById('status').textContent);
    await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true});
    await sleep(500);
    fs.writeFileSync(path.join(outDir, 'sideways-de.png'), await page.screenshot({type: 'png'}));
    const turn = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
      text: document.getElementById('turn').innerText.replace(/\s+/g, ' ').trim(),
      lang: document.documentElement.lang,
    }));
    check(turn.shown && /^Dreh dein Handy/.test(turn.text) && turn.lang === 'de' && loadingWord === 'Startet',
          `a German phone's page speaks German: "${turn.text}" held sideways, "${loadingWord}" on its loading screen`);
  } finally {
    await context.close();
  }
  // The language chosen in the game, not the phone's: a page told to speak French (?lang=fr, as the settings'
  // choice would) on an English phone.
  const french = await browser.createBrowserContext();
  const scratch = await french.newPage();
  try {
    await scratch.setViewport(PHONE);
    await scratch.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', {get: () => ['en-US']}));
    const printed = new Promise((resolve) => scratch.on('console', (m) => m.text().includes('"widgets"') && resolve(true)));
    await scratch.goto(`${url}?seed=${SEED}&lang=fr&dump=30`, {waitUntil: 'load'});
    await Promise.race([printed, sleep(60000)]);
    const said = await scratch.evaluate(() => document.getElementById('turn-title').textContent);
    check(said === 'Tourne ton téléphone', `the page's texts follow the game's own language choice ("${said}")`);
  } finally {
    await french.close();
  }
}

// The game speaks the first of the phone's languages it knows (navigator.languages), and English when it knows none.
async function speaksThePhonesLanguage(browser) {
  const phones = [[['de-DE', 'en'], 'BEWERTEN'], [['ja-JP', 'pt-BR'], 'AVALIAR'], [['ja-JP'], 'RATE']];
  for (const [languages, caption] of phones) {
    const map = await widgetMap(browser, 60, '', {languages});
    const label = map && map.widgets.find((w) => w.name === 'Rate Button Caption');
    check(label && label.text === caption,
          `a phone set to ${languages.join(', ')} reads the menu's Rate as "${caption}" (${label ? label.text : 'no map'})`);
  }
}

// ---- The course of the day ------------------------------------------------------------------------------------
// A fixed day's course report, made by the page (the game's own WebAssembly: its calendar, its seeds, its generator
// and the course laid in a scene and let settle) and compared line for line with the desktop's report of the same
// day (LV_DAILY_REPORT, written by scripts/web-test.sh with build/lumivax): the same date gives every player the
// same course, in a phone's browser as on the desktop.
const DAILY_DATE = '2027-01-02';
const DAILY_HEIGHT = 150;

async function climbsTheDaysCourse(browser) {
  const page = await browser.newPage();
  const printed = new Promise((resolve) => page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('{"daily":')) resolve(text);
  }));
  await page.goto(`${url}?daily-report=${DAILY_DATE}&height=${DAILY_HEIGHT}`, {waitUntil: 'load'});
  const report = await Promise.race([printed, sleep(60000).then(() => null)]);
  await page.close();
  let parsed = null;
  try {
    parsed = report && JSON.parse(report);
  } catch (e) {
    // checked below
  }
  if (!check(parsed && parsed.daily === DAILY_DATE && parsed.steps.length > DAILY_HEIGHT / 6,
             `the page reports the course of ${DAILY_DATE} (${parsed ? parsed.steps.length + ' steps' : 'no report'})`))
    return;
  fs.writeFileSync(path.join(outDir, 'daily-page.json'), report + '\n');
  const referenceFile = process.env.LV_DAILY_REPORT;
  // Without the desktop's report there is nothing to compare with: that is a failure, not a pass.
  if (!check(referenceFile && fs.existsSync(referenceFile),
             `the desktop's report of ${DAILY_DATE} is there to compare with (build/lumivax, as scripts/web-test.sh makes it)`))
    return;
  const desktop = fs.readFileSync(referenceFile, 'utf8').trim();
  const seedText = (/"seed":(\d+)/.exec(report) || [])[1];  // 64 bits: more than a JavaScript number holds
  let firstDifference = -1;
  for (let i = 0; i < Math.max(desktop.length, report.length) && firstDifference < 0; ++i)
    if (desktop[i] !== report[i]) firstDifference = i;
  check(firstDifference < 0,
        `the course of ${DAILY_DATE} in the browser is the desktop's, step for step (seed ${seedText}, ` +
            `${parsed.steps.length} steps to ${DAILY_HEIGHT} units` +
            (firstDifference < 0 ? ')' : `; they part at character ${firstDifference}: ` +
                                             `"${report.slice(firstDifference, firstDifference + 60)}" here, ` +
                                             `"${desktop.slice(firstDifference, firstDifference + 60)}" there)`));
}

const centreOf = (w) => ({x: w.rect[0] + w.rect[2] / 2, y: w.rect[1] + w.rect[3] / 2});
const findButton = (map, test) => map && map.widgets.find((w) => w.kind === 'button' && w.interactive && test(w));

async function play(browser) {
  // Where the menu's Share and Rate buttons are, and the rate panel's own Rate button once Rate opens it.
  const menuMap = await widgetMap(browser, 60, '');
  const shareButton = findButton(menuMap, (w) => w.name === 'Share Button');
  const rateButton = findButton(menuMap, (w) => w.name === 'Rate Button');
  check(shareButton && rateButton, 'the menu\'s widget map has the Share and Rate buttons');
  // Found by its name in the map, whatever language it is written in: here on a German phone.
  let panelRate = null;
  if (rateButton) {
    const at = centreOf(rateButton);
    const panelMap = await widgetMap(browser, 150, `0.8 down ${at.x} ${at.y}\n0.9 up ${at.x} ${at.y}\n`, {languages: ['de-DE']});
    panelRate = findButton(panelMap, (w) => w.name === 'Rate Info Rate');
    const caption = panelRate && panelMap.widgets.find((w) => w.name === 'Rate Info Rate Label');
    check(panelRate && caption && /BEWERTEN/.test(caption.text || ''),
          `Rate opens the rate panel with its own Rate button, in German on a German phone ` +
              `(${caption ? '"' + caption.text + '"' : 'no button'})`);
  }

  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const events = [];
  const problems = [];
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('{"t":')) {
      try {
        events.push(JSON.parse(text));
      } catch (e) {}
    } else if (message.type() === 'error' || /Aborted|lumivax:/.test(text)) {
      problems.push(text);
      console.log('  page: ' + text);
    }
  });
  page.on('pageerror', (error) => {
    problems.push(error.message);
    console.log('  page error: ' + error.message);
  });
  const since = (index, name) => events.slice(index).filter((e) => e.event === name);
  const waitFor = async (what, test, seconds) => {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const got = await test();
      if (got) return got;
      if (Date.now() > until) return null;
      await sleep(50);
    }
  };
  const frames = () => page.evaluate(() => (window.Module && Module.lvFrameTimes ? Module.lvFrameTimes.length : 0));

  // 1. The page loads, shows its progress and starts the game.
  const address = `${url}?events&seed=${SEED}`;
  const loadStarted = Date.now();
  await page.goto(address, {waitUntil: 'load'});
  const started = await waitFor('frames', async () => (await frames()) >= 90, 60);
  check(started, `the game runs (${Date.now() - loadStarted} ms from navigation to 90 frames)`);
  if (!started) return;
  check(since(0, 'run_start').length === 1, 'the flight record reaches the page console (run_start)');
  // The first start of a day schedules the return reminder: the page notes it, as the reminder service told it.
  const scheduled = since(0, 'reminder_scheduled')[0];
  const noted = await page.evaluate(() => Module.lvReminders.slice());
  check(scheduled && noted.length === 1 && noted[0].id === scheduled.id && noted[0].title === scheduled.title &&
            noted[0].message === scheduled.message,
        `the reminder reaches the page (${scheduled ? '"' + scheduled.title + '"' : 'none scheduled'}, ` +
            `${noted.length} noted)`);
  const page0 = await page.evaluate(() => ({
    manifest: document.querySelector('link[rel=manifest]') !== null,
    viewport: document.querySelector('meta[name=viewport]').content,
    scrollable: document.scrollingElement.scrollHeight > innerHeight,
    canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    loadingHidden: document.getElementById('loading').classList.contains('gone'),
  }));
  check(page0.manifest && /user-scalable=no/.test(page0.viewport), 'a manifest, and a phone viewport without zoom');
  check(!page0.scrollable, 'the page does not scroll');
  check(page0.loadingHidden, 'the loading bar is gone once the game draws');
  check(page0.canvas[0] === PHONE.width * PHONE.deviceScaleFactor &&
            page0.canvas[1] === PHONE.height * PHONE.deviceScaleFactor,
        `the canvas fills the screen at the device's density (${page0.canvas.join(' x ')})`);

  // 2. The menu, in the game's colours, filling the phone's screen: a 9:19.5 phone is within the shapes the
  // view takes (9:16 to 9:21), so there are no bars, only the banner's strip below the view once it shows (and,
  // when it comes during a run, a few pixels at the sides until the next run).
  const shot = decodePng(Buffer.from(await page.screenshot({type: 'png', captureBeyondViewport: false})));
  fs.writeFileSync(path.join(outDir, 'menu.png'), await page.screenshot({type: 'png'}));
  const told = await viewOf(page);
  const view = told.px ? {x: told.px[0], y: told.px[1], w: told.px[2], h: told.px[3]} : {x: 0, y: 0, w: 0, h: 0};
  const bannerStrip = Math.round(shot.width * 50 / 360);
  check(view.y === 0 && view.w >= shot.width * 0.9 && view.h >= shot.height - bannerStrip - 2 &&
            view.w / view.h <= 9 / 16 + 1e-3 && view.w / view.h >= 9 / 21 - 1e-3,
        `the view fills the phone's screen (${view.w} x ${view.h} at ${view.x}, ${view.y} of ${shot.width} x ${shot.height})`);
  const seen = litColours(shot, view);
  if (referencePng && fs.existsSync(referencePng)) {
    const reference = decodePng(fs.readFileSync(referencePng));
    const wanted = litColours(reference, {x: 0, y: 0, w: reference.width, h: reference.height});
    const same = overlap(seen, wanted);
    check(same > 0.6 && seen.share > wanted.share / 2 && seen.share < wanted.share * 2,
          `the menu has the colours of the game's own screenshot (lit colours overlap ${(same * 100).toFixed(0)}%, ` +
              `lit share ${(seen.share * 100).toFixed(1)}% here, ${(wanted.share * 100).toFixed(1)}% there)`);
  } else {
    console.log('  (no desktop build: the menu is compared with nothing but itself)');
    check(seen.share > 0.01, `the menu draws something lit (${(seen.share * 100).toFixed(1)}% of the view)`);
  }

  // 3. Touch: pulls that launch the ball, and slingshots that catch it. The ball is found on the screen from the
  // flight record's samples (world position, camera and view size).
  const ballOnScreen = async () => {
    const sample = await waitFor('a held sample', () => {
      const last = events.filter((e) => e.event === 'sample').pop();
      return last && last.state === 'held' ? last : null;
    }, 5);
    if (!sample) return null;
    const css = await viewOf(page);
    const fx = 0.5 + (sample.ball[0] - sample.camera[0]) / sample.view[0];
    const fy = 0.5 - (sample.ball[1] - sample.camera[1]) / sample.view[1];
    return {x: css.x + fx * css.w, y: css.y + fy * css.h, css};
  };
  // A pull: touch the ball, drag by (dx, dy) fractions of the view over a few frames, let go.
  const pull = async (dx, dy) => {
    const ball = await ballOnScreen();
    if (!ball) return false;
    const to = {x: ball.x + dx * ball.css.w, y: ball.y + dy * ball.css.h};
    await page.touchscreen.touchStart(ball.x, ball.y);
    for (let i = 1; i <= 6; ++i) {
      await sleep(30);
      await page.touchscreen.touchMove(ball.x + ((to.x - ball.x) * i) / 6, ball.y + ((to.y - ball.y) * i) / 6);
    }
    await sleep(60);
    await page.touchscreen.touchEnd();
    return true;
  };
  const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const soundBefore = await audioState();
  const playStart = await frames();
  const beforeFirst = events.length;
  await pull(0, 0.08);  // straight down: the ball flies straight up to the slingshot above the start
  const launched = await waitFor('launch', () => since(beforeFirst, 'launch')[0], 5);
  check(launched && launched.from === 'start', `a touch drag launches the ball (${launched ? 'pull ' + launched.pullLength.toFixed(2) : 'no launch'})`);
  const caught = await waitFor('catch', () => since(beforeFirst, 'catch')[0], 8);
  check(caught, `a slingshot catches it (${caught ? 'at ' + caught.x.toFixed(2) + ', ' + caught.y.toFixed(2) : 'no catch'})`);
  const soundAfter = await audioState();
  // Headless chromium lets a page start sound before any gesture, so only the state after the touch is checked.
  check(soundAfter === 'running', `sound runs after the first touch (audio context ${soundBefore}, then ${soundAfter})`);

  // The second catch scores a gem; then a pull upwards throws the ball down and the run stops with it banked.
  await sleep(1200);
  const beforeSecond = events.length;
  await pull(-0.08 * Math.sin(Math.PI / 6), 0.08 * Math.cos(Math.PI / 6));
  const second = await waitFor('second catch', () => since(beforeSecond, 'catch')[0], 8);
  check(second && second.score >= 1, `a second slingshot catches it and scores (${second ? 'score ' + second.score : 'no catch'})`);
  await sleep(1200);
  const beforeFall = events.length;
  await pull(0, -0.08);
  const stop = await waitFor('run_stop', () => since(beforeFall, 'run_stop')[0], 10);
  check(stop && stop.balance > 0, `the run stops with gems banked (${stop ? 'balance ' + stop.balance : 'no run_stop'})`);
  const playFrames = await page.evaluate((from) => Module.lvFrameTimes.slice(from), playStart);

  // The phone's feel: a short buzz with each catch and the death (asked of navigator.vibrate; counted by the page
  // whether the browser has one), and the screen held on while the run was played, let go at its end.
  const feel = await page.evaluate(() => ({buzzes: Module.lvBuzzes.slice(), on: Module.lvScreenOn,
                                           lockApi: !!navigator.wakeLock}));
  const catchBuzzes = feel.buzzes.filter((ms) => ms === 12).length;
  check(catchBuzzes >= 2 && feel.buzzes.includes(45),
        `a catch and a death buzz the phone (${feel.buzzes.join(', ') || 'no'} ms asked)`);
  const wakes = events.filter((e) => e.event === 'screen_wake').map((e) => e.on);
  check(wakes.length >= 2 && wakes[0] === true && wakes[wakes.length - 1] === false && feel.on === false,
        `the screen was held on while the run was played and let go at its end (${wakes.join(', ')}; ` +
            `wake lock API ${feel.lockApi ? 'present' : 'absent'})`);

  // 4. A reload keeps the balance, at once: the copy to IndexedDB may still be under way, and the store's files kept
  // in localStorage in the frame of the stop are laid back (LV_RELOAD_WAIT_MS waits first).
  if (stop) {
    await sleep(Number(process.env.LV_RELOAD_WAIT_MS || 0));
    const beforeReload = events.length;
    await page.reload({waitUntil: 'load'});
    const again = await waitFor('run_start after reload', () => since(beforeReload, 'run_start')[0], 60);
    check(again && again.balance === stop.balance && again.game >= 2,
          `a reload keeps the stored balance (${again ? 'balance ' + again.balance + ', game ' + again.game : 'no run_start'})`);
    // Once IndexedDB holds the copy, the localStorage journal is let go (it would otherwise fill the origin's quota).
    const letGo = await waitFor('the journal let go', () => page.evaluate(() => localStorage.getItem('lumivax-store-journal') === null), 10);
    check(letGo, 'the store\'s journal in localStorage is let go once IndexedDB holds the copy');
  }

  // 5. Offline: the service worker holds the page; without a network it still starts.
  const controlled = await waitFor('service worker', () => page.evaluate(() => navigator.serviceWorker.controller !== null), 15);
  check(controlled, 'a service worker controls the page after the first visit');
  if (controlled) {
    await page.setOfflineMode(true);
    const beforeOffline = events.length;
    await page.reload({waitUntil: 'load'});
    const offline = await waitFor('run_start offline', () => since(beforeOffline, 'run_start')[0], 60);
    check(offline, 'the page starts offline');
    // The journal was let go above, so this balance comes from IndexedDB alone.
    if (stop)
      check(offline && offline.balance === stop.balance,
            `IndexedDB holds the balance once the journal is let go (${offline ? 'balance ' + offline.balance : 'no run_start'})`);
    await page.setOfflineMode(false);
  }
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  check(manifest.display && manifest.icons.some((i) => i.sizes === '512x512') && manifest.orientation === 'portrait',
        'the manifest makes it an installable portrait app with icons');

  // 6. The platform services from the menu's buttons, by touch: Share goes to the page's share sheet, or to the
  // clipboard where (as in this chromium) there is none; Rate opens the panel, whose Rate opens the store's page
  // in a new tab while the game stays.
  const tap = async (at) => {
    const css = await viewOf(page);
    const x = css.x + at.x * css.w, y = css.y + at.y * css.h;
    await page.touchscreen.touchStart(x, y);
    await sleep(80);
    await page.touchscreen.touchEnd();
  };
  if (stop) await watchTheBestClimb(browser, page, {events, since, waitFor, tap, ballOnScreen, stop});
  await browser.defaultBrowserContext().overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.bringToFront();
  const outcomes = [];
  page.on('console', (message) => {
    const m = /^lumivax share: (\w+)/.exec(message.text());
    if (m) outcomes.push(m[1]);
  });
  if (shareButton) {
    const beforeShare = events.length;
    await tap(centreOf(shareButton));
    const shared = await waitFor('share', () => since(beforeShare, 'share')[0], 5);
    const outcome = await waitFor('share outcome', () => outcomes[0], 5);
    const hasSheet = await page.evaluate(() => typeof navigator.share === 'function');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(shared && (hasSheet ? ['shared', 'cancelled'].includes(outcome) :
                                outcome === 'copied' && copied.includes(`high score of ${shared.highScore}!`)),
          `Share reaches the page (${outcome || 'no outcome'}${hasSheet ? '' : ': "' + copied.replace(/\n/g, ' | ') + '"'})`);
  }
  if (rateButton && panelRate) {
    await page.evaluate(() => {
      const open = window.open;
      window.lvOpened = [];
      window.open = function(address, ...rest) {
        window.lvOpened.push(address);
        return open.call(window, address, ...rest);
      };
    });
    const tabs = (await browser.pages()).length;
    const beforeRate = events.length;
    await tap(centreOf(rateButton));
    await sleep(1200);  // the panel's opening animation
    await tap(centreOf(panelRate));
    const link = await waitFor('link_open', () => since(beforeRate, 'link_open')[0], 5);
    const opened = await page.evaluate(() => window.lvOpened);
    const pages = (await waitFor('the new tab', async () => {
      const now = await browser.pages();
      return now.length > tabs ? now : null;
    }, 5)) || await browser.pages();
    check(link && link.target === 'rate' && link.opened && opened.length === 1 && /details\?id=/.test(opened[0]) &&
              pages.length === tabs + 1 && page.url().startsWith(url),
          `Rate opens the store's page in a new tab (${opened.join(', ') || 'nothing opened'}) and the game stays`);
    for (const other of pages) if (other !== page) await other.close();
  }

  // 7. Held sideways: the "turn your phone" screen, and the game waits behind it; upright again, it goes on.
  // The game's own frame count (the flight record's samples, every half second of play) says whether it steps.
  const lastFrame = () => events.reduce((most, e) => Math.max(most, e.frame || 0), 0);
  await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true});
  await sleep(500);
  const sideways = await page.evaluate(() => ({
    turn: getComputedStyle(document.getElementById('turn')).display !== 'none',
    text: document.getElementById('turn').innerText.replace(/\s+/g, ' ').trim(),
  }));
  const frameSideways = lastFrame();
  await sleep(1500);
  const stillSideways = lastFrame();
  fs.writeFileSync(path.join(outDir, 'sideways.png'), await page.screenshot({type: 'png'}));
  check(sideways.turn && /Turn your phone/.test(sideways.text) && stillSideways === frameSideways,
        `held sideways, "${sideways.text}" covers the game, which waits (${stillSideways - frameSideways} frames ` +
            `stepped in 1.5 s)`);
  await page.setViewport(PHONE);
  const upright = await waitFor('frames upright', () => lastFrame() > stillSideways, 20);
  const turnGone = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none');
  check(upright && turnGone, 'upright again, the screen goes and the game goes on');

  // 9. The safe areas: with a notch and a home bar, the screens' canvas stands inside what they leave, while
  // the view (the world) still fills the screen.
  const notch = {top: 47, bottom: 34, left: 0, right: 0};
  let safeMap = null, safeError = '';
  try {
    // Four seconds of frames: the banner comes once the ad network has loaded it, which takes its time.
    safeMap = await widgetMap(browser, 240, '', {safeArea: notch});
  } catch (e) {
    safeError = e.message;
  }
  const canvas = safeMap && safeMap.canvas;
  check(canvas && canvas[1] * PHONE.height >= notch.top - 0.5 &&
            (canvas[1] + canvas[3]) * PHONE.height <= PHONE.height - notch.bottom + 0.5,
        `with a notch of ${notch.top} and a home bar of ${notch.bottom} CSS pixels the screens keep clear of both ` +
            `(canvas ${canvas ? canvas.map((v) => v.toFixed(3)).join(', ') : safeError || 'not in the map'})`);
  // The banner (shown from the first start, once loaded) stands above the home bar, not under it. The map gives it in
  // fractions of the view, the view in canvas pixels.
  const banner = safeMap && safeMap.banner, bannerView = safeMap && safeMap.view;
  const bannerBottom = banner && bannerView ?
      (bannerView[1] + (banner[1] + banner[3]) * bannerView[3]) / PHONE.deviceScaleFactor : NaN;
  check(bannerBottom <= PHONE.height - notch.bottom + 0.5 && bannerBottom >= PHONE.height - notch.bottom - 2,
        `the banner stands just above the home bar (its bottom at ${bannerBottom.toFixed(1)} of ${PHONE.height} ` +
            `CSS pixels, the bar from ${PHONE.height - notch.bottom})`);

  // 8. Frame times: the work of each frame while playing (the game's step, drawing included), and the time
  // between frames as the page saw them.
  const frameGaps = () => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (times.length < 181) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(tick);
  });
  const gaps = await page.evaluate(frameGaps);
  // The same browser's own pace: a blank page with a WebGL canvas, as large, at the same density, measured the
  // same way just after. The game keeps up with it when the ratio of the medians is about 1.
  const blank = await browser.newPage();
  await blank.setViewport(PHONE);
  await blank.setContent('<canvas id="c" style="width:100vw;height:100vh"></canvas><script>' +
                         'const g=document.getElementById("c").getContext("webgl");' +
                         '(function f(){g.clearColor(0,0,0,1);g.clear(g.COLOR_BUFFER_BIT);requestAnimationFrame(f);})();</script>');
  const blankGaps = await blank.evaluate(frameGaps);
  await blank.close();
  const ratio = percentile(gaps, 0.5) / percentile(blankGaps, 0.5);
  check(ratio <= 1.1, `the time between frames keeps the browser's own pace (median ${percentile(gaps, 0.5).toFixed(2)} ms ` +
                          `against a blank page's ${percentile(blankGaps, 0.5).toFixed(2)} ms: ${ratio.toFixed(2)})`);
  const median = percentile(playFrames, 0.5), p99 = percentile(playFrames, 0.99);
  console.log(`frame work while playing: ${playFrames.length} frames, median ${median.toFixed(2)} ms, ` +
              `99th percentile ${p99.toFixed(2)} ms (budget 16.7 ms)`);
  console.log(`time between frames: median ${percentile(gaps, 0.5).toFixed(2)} ms, 99th percentile ${percentile(gaps, 0.99).toFixed(2)} ms`);
  check(median < 16.7, 'the median frame takes less than the 16.7 ms budget');
  if (p99 >= 16.7) console.log('  note: the 99th percentile is over the budget on this machine');
  check(problems.length === 0, `the page reported no errors${problems.length ? ': ' + problems[0] : ''}`);
}

// ---- replays ------------------------------------------------------------------------------------------------
// The run played above was kept as the best climb in the page's data dir, and through two reloads (the second
// offline) it is still there: the menu offers it, and watched at 4x it plays to the score the run ended with. Then
// a climb the desktop recorded is put in its place: the page either plays it to its own recorded score or refuses
// it as recorded on another platform, and never shows another run.
async function watchTheBestClimb(browser, page, {events, since, waitFor, tap, ballOnScreen, stop}) {
  // Where the offer and its 4x stand: on a scratch page that has just lost a run (a pull up from where the ball
  // rests throws it down), so that its menu offers that run.
  const ball = await ballOnScreen();
  if (!check(ball, 'the ball rests on the menu after the reloads')) return;
  const rest = {x: (ball.x - ball.css.x) / ball.css.w, y: (ball.y - ball.css.y) / ball.css.h};
  const loseARun = [`1.5 down ${rest.x} ${rest.y}`, `1.6 move ${rest.x} ${rest.y - 0.04}`,
                    `1.7 move ${rest.x} ${rest.y - 0.08}`, `1.9 up ${rest.x} ${rest.y - 0.08}`,
                    '7.0 down 0.5 0.93', '7.1 up 0.5 0.93', ''].join('\n');
  // The page's frames come at the browser's pace (60 a second at most, fewer on a busy machine) and the script's
  // touches at their seconds: each map is asked for at a frame no sooner than a second after the last touch.
  const slow = {seconds: 180};
  const offerMap = await widgetMap(browser, 600, loseARun, slow);
  const offer = findButton(offerMap, (w) => w.name === 'Watch Best Button');
  if (!check(offer, 'after a run the menu offers "Watch your best climb"')) return;
  const at = centreOf(offer);
  const panelMap = await widgetMap(browser, 720, loseARun + `10.0 down ${at.x} ${at.y}\n10.3 up ${at.x} ${at.y}\n`, slow);
  const fast = findButton(panelMap, (w) => w.name === 'Watch At 4');
  if (!check(fast, 'the offer opens its panel with the speeds')) return;

  const watchBest = async () => {
    const before = events.length;
    await tap(centreOf(offer));
    await sleep(1000);  // the panel's opening
    await tap(centreOf(fast));
    const watch = await waitFor('replay_watch', () => since(before, 'replay_watch')[0] || since(before, 'replay_refused')[0], 30);
    if (!watch || watch.event === 'replay_refused') return {watch};
    const end = await waitFor('replay_end', () => since(before, 'replay_end')[0], 120);
    await sleep(1000);
    await tap({x: 0.5, y: 0.5});  // leaves its last picture
    return {watch, end};
  };
  const best = await watchBest();
  check(best.watch && best.watch.event === 'replay_watch' && best.watch.score === stop.score && best.end &&
            best.end.finished && best.end.asRecorded && best.end.score === stop.score,
        `the best climb, kept through two reloads, plays at 4x to the score the run ended with (${stop.score}: ` +
            `${best.end ? 'played ' + best.end.score + ' in ' + best.end.frames + ' frames' :
                          best.watch ? JSON.stringify(best.watch) : 'no watch'})`);

  // A climb recorded on the desktop, written where the page keeps its best, and the page reloaded.
  const fixture = fs.readFileSync(path.join(__dirname, '..', '..', 'tests', 'replays', 'climb-60fps.lvr'));
  const saves = await page.evaluate(() => Module.lvSaves || 0);
  await page.evaluate((bytes) => FS.writeFile('/persist/lumivax/replays/best.lvr', new Uint8Array(bytes)), [...fixture]);
  const saved = await waitFor('the fixture saved', () => page.evaluate((n) => (Module.lvSaves || 0) > n, saves), 10);
  check(saved, 'a replay written into the data dir reaches IndexedDB');
  const beforeReload = events.length;
  await page.reload({waitUntil: 'load'});
  await waitFor('run_start after reload', () => since(beforeReload, 'run_start')[0], 60);
  await sleep(1500);
  const other = await watchBest();
  const refused = other.watch && other.watch.event === 'replay_refused';
  check(refused ? other.watch.cause === 'platform' :
                  other.end && other.end.finished && other.end.asRecorded && other.end.score === other.watch.score,
        `a climb recorded on the desktop is ${refused ? 'refused as recorded on another platform' :
                                                        'played to its recorded score'} ` +
            `(${JSON.stringify(other.end || other.watch || null)})`);
}

main().then(() => {
  if (missedGoals.length)
    console.log(`${missedGoals.length} goal(s) missed (not failures unless LV_WEB_GOALS=strict): ${missedGoals.join('; ')}`);
  console.log(failures.length ? `${failures.length} check(s) failed` : 'all web checks passed');
  process.exit(failures.length ? 1 : 0);
}, (error) => {
  console.error(error);
  process.exit(1);
});
