// What the browser journeys share: the built page served on 127.0.0.1, a headless Chromium
// driven through puppeteer-core (the machine's own browser, never one downloaded), and the
// page's console read as the game's analytics log.
import { serve } from '../serve.mjs';

import puppeteer from 'puppeteer-core';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const kRepository = resolve(here, '../..');
export const kSite = process.env.DORVANEL_WEB_SITE || join(kRepository, 'build/web');

// The browser to drive: DORVANEL_CHROMIUM, else chromium on PATH.
function chromiumPath() {
  if (process.env.DORVANEL_CHROMIUM) return process.env.DORVANEL_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no chromium on PATH (scripts/setup web installs it)');
}

// Serves the site and opens a browser with an empty profile of its own; close() ends both.
export async function openBrowser() {
  const server = await serve(kSite);
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to start as root inside its sandbox; the project's users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           protocolTimeout: 600000 });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, base,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A tab that keeps what the game printed: `lines` (every console line), `events` (the analytics
// log's JSON lines) and `states` (the page's "dorvanel: STATE" lines).
export async function openTab(browser, { viewport = { width: 1136, height: 640 }, touch = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: touch, isMobile: touch });
  const tab = { page, lines: [], events: [], states: [] };
  page.on('console', (message) => {
    const text = message.text();
    tab.lines.push(text);
    if (text.startsWith('{')) {
      try { tab.events.push(JSON.parse(text)); } catch { /* not an analytics line */ }
    }
    const state = /^dorvanel: (\w+)$/.exec(text);
    if (state) tab.states.push(state[1]);
  });
  page.on('pageerror', (error) => tab.lines.push('page error: ' + error.message));
  return tab;
}

// Waits (on the page's own events, not a clock) until the game reports `state`.
export async function waitForState(tab, state, timeout = 300000) {
  await tab.page.waitForFunction((wanted) => document.body.dataset.state === wanted,
                                 { timeout, polling: 100 }, state);
}

// The page's settings store as the game prints it (--print-settings' JSON).
export async function storedSettings(tab) {
  return tab.page.evaluate(() => JSON.parse(Module.dorvanelSettingsJson()));
}
