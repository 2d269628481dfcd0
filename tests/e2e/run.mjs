// Runs every tests/e2e/*.e2e.mjs file; prints one line per case and writes the
// counts to the file named by TABVELA_E2E_SONUC (for the closing total).
import { readdirSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { kayitli } from './harness.mjs';

const burasi = dirname(fileURLToPath(import.meta.url));
// TABVELA_E2E_FILTRE (a regular expression over file names) narrows a
// developer's run; the full suite runs without it.
const filtre = process.env.TABVELA_E2E_FILTRE ? new RegExp(process.env.TABVELA_E2E_FILTRE) : null;
const dosyalar = readdirSync(burasi)
  .filter((f) => f.endsWith('.e2e.mjs') && (!filtre || filtre.test(f)))
  .sort();
let gecen = 0, kalan = 0;
for (const f of dosyalar) {
  const once = kayitli.length;
  await import(pathToFileURL(join(burasi, f)).href);
  for (const { ad, fn } of kayitli.slice(once)) {
    const bas = Date.now();
    try {
      await fn();
      gecen++;
      console.log(`ok   ${f} › ${ad} (${Date.now() - bas} ms)`);
    } catch (e) {
      kalan++;
      console.log(`FAIL ${f} › ${ad}\n     ${String(e?.stack ?? e).split('\n').join('\n     ')}`);
    }
  }
}
console.log(`e2e: ${gecen} passed, ${kalan} failed`);
if (process.env.TABVELA_E2E_SONUC) {
  mkdirSync(dirname(process.env.TABVELA_E2E_SONUC), { recursive: true });
  writeFileSync(process.env.TABVELA_E2E_SONUC, `${gecen} ${kalan}\n`);
}
process.exit(kalan ? 1 : 0);
