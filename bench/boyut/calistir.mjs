// Asset sizes per web build (the till's dist, the panel's, the examples'):
// raw, gzip (what a browser downloads from the server) and brotli (what the
// desktop shell stores), with the largest files, against the till's budget
// for its stored set. Needs the wasm build:
//   cmake --build --preset wasm && node bench/boyut/calistir.mjs
import { readdirSync, readFileSync, statSync, existsSync } from 'node:fs';
import { join, dirname, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';

const kok = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const wasm = join(kok, 'build', 'wasm');
const BUTCE = 2.8 * 1024 * 1024;  // the till's stored (compressed) set

function dosyalar(d) {
  return readdirSync(d).flatMap((a) => {
    const y = join(d, a);
    return statSync(y).isDirectory() ? dosyalar(y) : [y];
  });
}
const mb = (n) => `${(n / 1024 / 1024).toFixed(2)} MB`;

const derlemeler = existsSync(wasm) ? readdirSync(wasm).filter((a) => /^dist(-|$)/.test(a)).sort() : [];
if (!derlemeler.length) { console.error(`yok: ${wasm}/dist* (önce wasm derlemesi)`); process.exit(1); }
for (const ad of derlemeler) {
  const d = join(wasm, ad);
  const boylar = dosyalar(d).map((f) => {
    const v = readFileSync(f);
    return {
      ad: relative(d, f), ham: v.length, gzip: gzipSync(v, { level: 9 }).length,
      br: brotliCompressSync(v, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: v.length } }).length,
    };
  });
  const top = (k) => boylar.reduce((t, b) => t + b[k], 0);
  console.log(`${ad.padEnd(14)} ${String(boylar.length).padStart(3)} dosya  ham ${mb(top('ham'))}  gzip ${mb(top('gzip'))}  brotli ${mb(top('br'))}`);
  for (const b of [...boylar].sort((x, y) => y.ham - x.ham).slice(0, 3))
    console.log(`  ${b.ad.padEnd(34)} ham ${mb(b.ham)}  gzip ${mb(b.gzip)}  brotli ${mb(b.br)}`);
  if (ad === 'dist') console.log(`  kasa derlemesinin saklanan (brotli) boyu ≤ ${mb(BUTCE)}: ${top('br') <= BUTCE ? 'tuttu' : 'tutmadı'}`);
}
