// Main-thread glue: starts the app worker, patches its renders into the app
// root with morphdom, delegates page events to handler ids and performs the
// services only the main thread can (storage, printing, files, clipboard,
// location, wake lock, full screen, history, service worker, browser boxes).
(function () {
  'use strict';
  var V = 1;  // protocol version; must equal the worker's PROTOKOL_SURUMU
  var kok = document.getElementById('root');
  var isci = new Worker(kok.getAttribute('data-isci') || '/tabvela-app.js');
  var olaySayaci = 0;     // events sent so far
  var islenenOlay = 0;    // the last event the worker had seen when it rendered
  var girdiOlayi = new WeakMap();  // input element -> number of its last input event

  function gonder(m) { m.v = V; isci.postMessage(m); }
  function olayGonder(h, m) {
    m.tip = 'olay'; m.h = h;
    m.n = ++olaySayaci;
    gonder(m);
    return olaySayaci;
  }

  // ---- render ---------------------------------------------------------------
  function yamala(html) {
    var etkin = document.activeElement;
    morphdom(kok, '<div id="root">' + html + '</div>', {
      getNodeKey: function (d) { return d.nodeType === 1 ? (d.getAttribute('data-k') || d.id || undefined) : undefined; },
      onBeforeElUpdated: function (eski, yeni) {
        if (eski === etkin && (eski.tagName === 'INPUT' || eski.tagName === 'TEXTAREA' || eski.tagName === 'SELECT')) {
          // The user is typing here: a render that has not seen the latest
          // keystroke must not take it back, and an equal value is left alone
          // so the caret and selection stay where they are.
          var son = girdiOlayi.get(eski) || 0;
          var deger = yeni.getAttribute('value');
          if (eski.tagName === 'TEXTAREA') deger = yeni.value;
          if (son > islenenOlay || deger === null || deger === eski.value) {
            yeni.value = eski.value;
            if (deger !== null) yeni.setAttribute('value', eski.value);
          } else {
            var a = eski.selectionStart, b = eski.selectionEnd;
            eski.value = deger;
            try { eski.setSelectionRange(Math.min(a, deger.length), Math.min(b, deger.length)); } catch (e) {}
          }
        }
        return true;
      },
      onNodeAdded: function (d) {
        if (d.nodeType === 1 && d.hasAttribute('autofocus')) d.focus();
        return d;
      }
    });
    olculeriBagla();
    document.documentElement.dataset.hazir = '1';
    document.dispatchEvent(new CustomEvent('tabvela:yama'));
  }

  // ---- event delegation -------------------------------------------------------
  function hedef(e, tur) {
    var el = e.target;
    while (el && el !== document) {
      if (el.nodeType === 1 && el.hasAttribute('data-h-' + tur)) return el;
      el = el.parentNode;
    }
    return null;
  }
  var suruklemeSonrasi = false;
  document.addEventListener('click', function (e) {
    if (suruklemeSonrasi) { suruklemeSonrasi = false; e.preventDefault(); e.stopPropagation(); return; }
    var el = e.target && e.target.closest ? e.target.closest('[data-pencere],[data-dosya]') : null;
    if (el && el.hasAttribute('data-pencere')) {
      e.preventDefault();
      window.open(el.getAttribute('data-pencere'), '_blank', 'noopener');  // inside the gesture
    } else if (el && el.hasAttribute('data-dosya')) {
      e.preventDefault();
      dosyaSec(el);
    }
    var h = hedef(e, 'click');
    if (h) {
      if (h.tagName === 'A') e.preventDefault();
      // The element's box lets menus and panels open beside their trigger.
      var r = h.getBoundingClientRect();
      olayGonder(h.getAttribute('data-h-click'), { tur: 'click', x: r.left, y: r.top, genislik: r.width, yukseklik: r.height });
    }
  }, true);
  function dosyaSec(el) {
    var g = document.createElement('input');
    g.type = 'file';
    g.accept = el.getAttribute('data-dosya');
    g.onchange = function () {
      var h = el.getAttribute('data-h-dosya');
      if (h && g.files && g.files.length) olayGonder(h, { tur: 'dosya', dosyalar: Array.prototype.slice.call(g.files) });
    };
    g.click();
  }
  ['input', 'change'].forEach(function (tur) {
    document.addEventListener(tur, function (e) {
      var h = hedef(e, tur);
      if (!h) return;
      var n = olayGonder(h.getAttribute('data-h-' + tur), { tur: tur, deger: e.target.value || '', isaretli: !!e.target.checked });
      if (tur === 'input') girdiOlayi.set(e.target, n);
    }, true);
  });
  document.addEventListener('submit', function (e) {
    e.preventDefault();
    var h = hedef(e, 'submit');
    if (!h) return;
    var form = [];
    new FormData(e.target).forEach(function (v, k) { if (typeof v === 'string') form.push([k, v]); });
    olayGonder(h.getAttribute('data-h-submit'), { tur: 'submit', form: form });
  }, true);
  // While a dialog is shown, Enter answers yes and Escape no. Decided here,
  // synchronously: the worker answers too late to stop the key's default
  // action (a form submit, a focused button's click). The answered dialog is
  // hidden at once; the worker's next render replaces it (or, should the
  // answer be lost, shows it again, since the patch restores its style).
  function diyalogTusu(e, m) {
    if (e.key !== 'Escape' && e.key !== 'Enter') return false;
    var diyalog = document.querySelector('[data-diyalog]');
    if (!diyalog) return false;
    e.preventDefault();
    e.stopPropagation();
    diyalog.style.visibility = 'hidden';
    if (diyalog.hasAttribute('data-h-keydown')) olayGonder(diyalog.getAttribute('data-h-keydown'), m);
    return true;
  }
  document.addEventListener('keydown', function (e) {
    var m = { tur: 'keydown', tus: e.key, ctrl: e.ctrlKey, shift: e.shiftKey, alt: e.altKey, meta: e.metaKey };
    if (diyalogTusu(e, m)) return;
    var h = hedef(e, 'keydown');
    if (h) olayGonder(h.getAttribute('data-h-keydown'), m);
  }, true);

  // Pointer drag: "basla" on press, "hareket" once past 4 px, "bitir" on
  // release; the click after a real drag is swallowed.
  var surukle = null;
  document.addEventListener('pointerdown', function (e) {
    var h = hedef(e, 'surukle');
    if (!h || e.button !== 0) return;
    surukle = { el: h, x: e.clientX, y: e.clientY, surukledi: false, kare: 0 };
    olayGonder(h.getAttribute('data-h-surukle'), { tur: 'surukle', asama: 'basla' });
  });
  document.addEventListener('pointermove', function (e) {
    if (!surukle) return;
    var dx = e.clientX - surukle.x, dy = e.clientY - surukle.y;
    if (!surukle.surukledi && Math.abs(dx) <= 4 && Math.abs(dy) <= 4) return;
    surukle.surukledi = true;
    surukle.dx = dx; surukle.dy = dy;
    if (surukle.kare) return;
    surukle.kare = requestAnimationFrame(function () {
      if (!surukle) return;
      surukle.kare = 0;
      olayGonder(surukle.el.getAttribute('data-h-surukle'), { tur: 'surukle', asama: 'hareket', dx: surukle.dx, dy: surukle.dy, surukledi: true });
    });
  });
  function surukleBitir(e) {
    if (!surukle) return;
    var s = surukle;
    surukle = null;
    if (s.kare) cancelAnimationFrame(s.kare);
    suruklemeSonrasi = s.surukledi;
    if (s.surukledi) setTimeout(function () { suruklemeSonrasi = false; }, 0);
    olayGonder(s.el.getAttribute('data-h-surukle'), { tur: 'surukle', asama: 'bitir', dx: e.clientX - s.x, dy: e.clientY - s.y, surukledi: s.surukledi });
  }
  document.addEventListener('pointerup', surukleBitir);
  document.addEventListener('pointercancel', surukleBitir);

  // Sizes of marked elements.
  var gozlenen = new WeakSet();
  var gozlemci = typeof ResizeObserver === 'function' ? new ResizeObserver(function (kayitlar) {
    kayitlar.forEach(function (k) {
      var h = k.target.getAttribute('data-h-olcu');
      if (h) olayGonder(h, { tur: 'olcu', genislik: k.contentRect.width, yukseklik: k.contentRect.height });
    });
  }) : null;
  function olculeriBagla() {
    if (!gozlemci) return;
    kok.querySelectorAll('[data-h-olcu]').forEach(function (el) {
      if (!gozlenen.has(el)) { gozlenen.add(el); gozlemci.observe(el); }
    });
  }

  // ---- surroundings -----------------------------------------------------------
  var koyu = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;
  function ortam() {
    return { genislik: window.innerWidth, yukseklik: window.innerHeight, gorunur: document.visibilityState === 'visible',
             cevrimici: navigator.onLine, koyuTercih: !!(koyu && koyu.matches) };
  }
  var ortamKaresi = 0;
  function ortamGonder() {
    if (ortamKaresi) return;
    ortamKaresi = requestAnimationFrame(function () { ortamKaresi = 0; gonder({ tip: 'ortam', ortam: ortam() }); });
  }
  window.addEventListener('resize', ortamGonder);
  window.addEventListener('online', function () { gonder({ tip: 'ortam', ortam: ortam() }); });
  window.addEventListener('offline', function () { gonder({ tip: 'ortam', ortam: ortam() }); });
  document.addEventListener('visibilitychange', function () {
    gonder({ tip: 'ortam', ortam: ortam() });  // not via a frame: hidden pages get none
    if (document.visibilityState === 'visible' && uyanikIsteniyor) uyanikAl();
  });
  if (koyu && koyu.addEventListener) koyu.addEventListener('change', function () { gonder({ tip: 'ortam', ortam: ortam() }); });

  // ---- history ------------------------------------------------------------------
  function adres() { return location.pathname + location.search; }
  function sira() { return (history.state && typeof history.state.tabvelaSira === 'number') ? history.state.tabvelaSira : 0; }
  if (!history.state || typeof history.state.tabvelaSira !== 'number') history.replaceState({ tabvelaSira: 0 }, '');
  window.addEventListener('popstate', function () { gonder({ tip: 'gecmis', adres: adres(), sira: sira() }); });

  // ---- services -------------------------------------------------------------------
  var uyanikIsteniyor = false, uyanikKilit = null;
  function uyanikAl() {
    if (!navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then(function (k) {
      // Released while the request was pending: give it back at once.
      if (!uyanikIsteniyor) { k.release(); return; }
      if (uyanikKilit && !uyanikKilit.released) uyanikKilit.release();  // one lock, not one per return to view
      uyanikKilit = k;
    }, function () {});
  }
  // Once the document has loaded, so registering never competes with the
  // app's own start. Schemes without service workers (the desktop shell's)
  // count as no support: nothing is tried, nothing is logged.
  var swIstendi = false;
  function swKaydet(yol) {
    if (swIstendi || !('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    swIstendi = true;
    function kaydet() {
      navigator.serviceWorker.register(yol).catch(function (e) { console.warn('[SW] kayıt başarısız:', e); });
    }
    if (document.readyState === 'complete') kaydet();
    else window.addEventListener('load', kaydet, { once: true });
  }
  var konumlar = {};
  function yanitla(no, tamam, alanlar) { if (no) gonder({ tip: 'yanit', no: no, tamam: tamam, alanlar: alanlar || {} }); }
  var hizmetler = {
    depo: function (a) {
      if (a.anahtar.indexOf('tabvela.') !== 0) return;  // only our own keys, whatever the worker asks
      try { if (a.islem === 'yaz') localStorage.setItem(a.anahtar, a.deger); else localStorage.removeItem(a.anahtar); }
      catch (e) { console.error('[web] yerel depo yazılamadı:', e); }
    },
    yazdir: function (a) {
      var f = document.createElement('iframe');
      f.setAttribute('aria-hidden', 'true');
      f.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;visibility:hidden';
      f.srcdoc = a.html;
      f.onload = function () {
        f.contentWindow.focus();
        f.contentWindow.print();
        setTimeout(function () { f.remove(); }, 1000);
      };
      document.body.appendChild(f);
    },
    indir: function (a, m) {
      var url = URL.createObjectURL(new Blob([m.govde || ''], { type: a.tur || 'application/octet-stream' }));
      var l = document.createElement('a');
      l.href = url; l.download = a.dosyaAdi || 'dosya';
      document.body.appendChild(l); l.click(); l.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    },
    pano: function (a, m) {
      var p = navigator.clipboard ? navigator.clipboard.writeText(a.metin) : Promise.reject(new Error('pano yok'));
      p.then(function () { yanitla(m.no, true); }, function () { yanitla(m.no, false); });
    },
    konum: function (a, m) {
      if (!navigator.geolocation) { yanitla(m.no, false, { hata: 'konum yok' }); return; }
      konumlar[m.no] = navigator.geolocation.watchPosition(function (p) {
        yanitla(m.no, true, { enlem: String(p.coords.latitude), boylam: String(p.coords.longitude), dogruluk: String(p.coords.accuracy) });
      }, function (e) { yanitla(m.no, false, { hata: e.message || String(e.code) }); }, { enableHighAccuracy: true });
    },
    konumBirak: function (a) {
      if (konumlar[a.izleme] !== undefined) { navigator.geolocation.clearWatch(konumlar[a.izleme]); delete konumlar[a.izleme]; }
    },
    uyanik: function (a) {
      uyanikIsteniyor = a.acik === '1';
      if (uyanikIsteniyor) uyanikAl();
      else if (uyanikKilit) { uyanikKilit.release(); uyanikKilit = null; }
    },
    tamEkran: function (a) {
      var p = a.acik === '1' ? (document.documentElement.requestFullscreen && document.documentElement.requestFullscreen())
                             : (document.fullscreenElement && document.exitFullscreen());
      if (p && p.catch) p.catch(function () {});
    },
    sw: function (a) { swKaydet(a.yol); },
    onay: function (a, m) { yanitla(m.no, true, { sonuc: window.confirm(a.metin) ? '1' : '0' }); },
    uyari: function (a) { window.alert(a.metin); },
    gecmis: function (a) {
      if (a.islem === 'ekle') history.pushState({ tabvelaSira: Number(a.sira) }, '', a.yol);
      else if (a.islem === 'degistir') history.replaceState({ tabvelaSira: Number(a.sira) }, '', a.yol);
      else if (a.islem === 'geri') history.back();
      else if (a.islem === 'yenile') location.reload();
    }
  };

  isci.onmessage = function (e) {
    var m = e.data || {};
    if (m.v !== V) { console.error('[web] uygulama iletisinin sürümü uyuşmuyor:', m.v); return; }
    if (m.tip === 'render') { islenenOlay = m.son || 0; yamala(m.veri); }
    else if (m.tip === 'log') console.log(m.veri);
    else if (m.tip === 'hizmet' && hizmetler[m.ad]) hizmetler[m.ad](m.alanlar || {}, m);
  };
  isci.onerror = function (e) { console.error('[web] uygulama başlatılamadı:', e.message || e); };

  var depo = {};
  try {
    for (var i = 0; i < localStorage.length; i++) {
      var k = localStorage.key(i);
      if (k && k.indexOf('tabvela.') === 0) depo[k] = localStorage.getItem(k);
    }
  } catch (e) { /* storage unavailable: start empty */ }
  // An authentication link carries its token in the fragment: the worker
  // gets it once and the address bar forgets it, so a reload never reuses it.
  var parca = location.hash;
  if (parca) history.replaceState(history.state, '', adres());
  gonder({ tip: 'baslat', adres: adres(), sira: sira(), depo: depo, ortam: ortam(), parca: parca });
})();
