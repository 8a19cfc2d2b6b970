// The page's language: the browser's (navigator.language) when the content has it, ?lang= over it; the
// walkthrough's German copy passes in script mode with ?lang=de.
//
// usage: node --test language.test.mjs   with TAPSTAGE_SITE=build/web/site (the site folder of the web build)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { chromiumPath, errors, LONG, phone, startServer, stopServer, until, watch } from './harness.mjs';

let address = null;
let browser = null;

before(async () => {
  address = await startServer();
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  await stopServer();
});

// A ?lang= the content lacks is left out (said on the console): the game still plays.
test('the game runs in the browser\'s language, else in the content\'s first, and ?lang= chooses', async () => {
  for (const [locale, query, want] of [['de-DE', '', 'de'], ['fr-FR', '', 'en'], ['de-AT', '?lang=en', 'en'],
    ['en-US', '?lang=de', 'de'], ['de-DE', '?lang=fr', 'de']]) {
    const ctx = await browser.newContext({ ...phone, locale });
    const page = watch(await ctx.newPage());
    await page.goto(address + query);
    await until(page, `the first scene (${locale}${query})`, `s.language === '${want}'`);
    await ctx.close();
  }
  assert.deepEqual(errors, []);
});

test('the German walkthrough passes in script mode with ?lang=de', async () => {
  const ctx = await browser.newContext(phone);
  const page = watch(await ctx.newPage());
  await page.goto(address + '?lang=de&script=scripts/demo/walkthrough.de.script&speed=200');
  await page.waitForFunction(() => window.tapstageResult !== undefined, null, { timeout: 5 * LONG });
  const result = await page.evaluate(() => window.tapstageResult);
  assert.deepEqual(result.lines.filter((l) => l.startsWith('FAIL')), []);
  assert.equal(result.failed, 0);
  assert.ok(result.passed > 200, `${result.passed} checks passed`);
  await ctx.close();
});
