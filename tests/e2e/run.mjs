// Runs every tests/e2e/*.e2e.mjs file; prints one line per case and writes the
// counts to the file named by TABVELA_E2E_SONUC (for the closing total).
//
// Files run in parallel, each in a node process of its own (their cases one
// after another, as written), TABVELA_E2E_ISCI at a time. A file's lines are
// printed together once it ends, so the log reads file by file. Each case
// signs up a business of its own, so files do not share data.
import { spawn } from 'node:child_process';
import { availableParallelism } from 'node:os';
import { readdirSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const burasi = dirname(fileURLToPath(import.meta.url));
const SONUC_ISARETI = '@@e2e-sonuc';

// One file's cases in this process; its last line carries the counts.
async function dosyaCalistir(f) {
  const { kayitli } = await import('./harness.mjs');
  await import(pathToFileURL(join(burasi, f)).href);
  let gecen = 0, kalan = 0;
  for (const { ad, fn } of kayitli) {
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
  console.log(`${SONUC_ISARETI} ${gecen} ${kalan}`);
  process.exit(0);
}

// A file in a child process; resolves with its counts. A child that dies
// before it reports counts as one failure, so a crash never passes.
function cocukta(f) {
  return new Promise((coz) => {
    const bas = Date.now();
    const c = spawn(process.execPath, [fileURLToPath(import.meta.url), '--dosya', f], {
      stdio: ['ignore', 'pipe', 'pipe'],
      env: process.env,
    });
    let cikti = '';
    c.stdout.on('data', (d) => { cikti += d; });
    c.stderr.on('data', (d) => { cikti += d; });
    c.on('close', (kod, sinyal) => {
      const m = new RegExp(`^${SONUC_ISARETI} (\\d+) (\\d+)$`, 'm').exec(cikti);
      const gosterilen = cikti.replace(new RegExp(`^${SONUC_ISARETI}.*\\n?`, 'm'), '');
      process.stdout.write(gosterilen.endsWith('\n') || !gosterilen ? gosterilen : `${gosterilen}\n`);
      if (m) {
        coz({ gecen: Number(m[1]), kalan: Number(m[2]) });
      } else {
        console.log(`FAIL ${f} › dosya sonuç vermeden bitti (çıkış ${kod ?? sinyal}, ${Date.now() - bas} ms)`);
        coz({ gecen: 0, kalan: 1 });
      }
    });
  });
}

async function hepsi() {
  // TABVELA_E2E_FILTRE (a regular expression over file names) narrows a
  // developer's run; the full suite runs without it.
  const filtre = process.env.TABVELA_E2E_FILTRE ? new RegExp(process.env.TABVELA_E2E_FILTRE) : null;
  const dosyalar = readdirSync(burasi)
    .filter((f) => f.endsWith('.e2e.mjs') && (!filtre || filtre.test(f)))
    .sort()
    // The theme walk visits every screen in both palettes, far the longest
    // file: started first, it runs beside the others instead of after them.
    .sort((a, b) => (b === 'tema.e2e.mjs') - (a === 'tema.e2e.mjs'));
  // Most of a case is waiting on the page, the server and timers, so two
  // files share a core well; more than that starves the pages.
  const isci = Math.max(1, Number(process.env.TABVELA_E2E_ISCI) || Math.min(4, availableParallelism()));
  const bas = Date.now();
  let gecen = 0, kalan = 0, sira = 0;
  const kuyruk = async () => {
    while (sira < dosyalar.length) {
      const r = await cocukta(dosyalar[sira++]);
      gecen += r.gecen;
      kalan += r.kalan;
    }
  };
  await Promise.all(Array.from({ length: Math.min(isci, dosyalar.length) }, kuyruk));
  console.log(`e2e: ${gecen} passed, ${kalan} failed (${dosyalar.length} files, ${isci} at a time, ${Math.round((Date.now() - bas) / 1000)} s)`);
  if (process.env.TABVELA_E2E_SONUC) {
    mkdirSync(dirname(process.env.TABVELA_E2E_SONUC), { recursive: true });
    writeFileSync(process.env.TABVELA_E2E_SONUC, `${gecen} ${kalan}\n`);
  }
  process.exit(kalan ? 1 : 0);
}

const i = process.argv.indexOf('--dosya');
if (i >= 0) await dosyaCalistir(process.argv[i + 1]);
else await hepsi();
