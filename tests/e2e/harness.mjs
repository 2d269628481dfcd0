// Minimal browser-test harness: test files register cases with `test`, the
// runner runs them in Debian's Chromium through playwright-core.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const kayitli = [];
export function test(ad, fn) { kayitli.push({ ad, fn }); }

export const ADRES = process.env.TABVELA_E2E_URL ?? 'http://127.0.0.1:8080';

// A fresh browser profile per case, with the flags this machine needs.
export async function tarayiciAc() {
  const profil = mkdtempSync(join(tmpdir(), 'tabvela-e2e-'));
  const baglam = await chromium.launchPersistentContext(profil, {
    executablePath: process.env.TABVELA_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const kapat = async () => { await baglam.close(); rmSync(profil, { recursive: true, force: true }); };
  return { baglam, kapat };
}
