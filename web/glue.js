// Main-thread glue: starts the app worker, patches its renders into the app
// root with morphdom, delegates page events to handler ids and performs the
// services only the main thread can (storage, printing, files, clipboard,
// location, wake lock, full screen, history, service worker, browser boxes).
(function () {
  'use strict';
  var V = 2;  // protocol version; must equal the worker's PROTOKOL_SURUMU
  var kok = document.getElementById('root');
  performance.mark('tv:glue');
  var isci = new Worker(kok.getAttribute('data-isci') || '/tabvela-app.js');
  // The local database lives in this origin's storage: ask the browser not to
  // evict it under storage pressure (only the page can ask, not the worker).
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (verildi) {
      console.log('[web] kalıcı depolama ' + (verildi ? 'verildi' : 'verilmedi'));
    }, function (e) { console.warn('[web] kalıcı depolama istenemedi:', e); });
  }
  var olaySayaci = 0;     // events sent so far
  var islenenOlay = 0;    // the last event the worker had seen when it rendered
  var sonCizim = 0;       // the worker's number of the render on the page: events name it
  var tamBekleniyor = false;  // asked for a whole render: patches until then fit a page we do not have
  var girdiOlayi = new WeakMap();  // input element -> number of its last input event

  function gonder(m) { m.v = V; isci.postMessage(m); }
  function olayGonder(h, m) {
    m.tip = 'olay'; m.h = h;
    m.n = ++olaySayaci;
    m.r = sonCizim;
    gonder(m);
    return olaySayaci;
  }

  // ---- render ---------------------------------------------------------------
  // A render comes whole (morphdom over the root) or, once the page has one,
  // as a patch naming the elements that changed (each morphed alone) and the
  // runs of children inserted or removed. The same field protection applies.
  var etkin = null;
  var morphAyarlari = {
    getNodeKey: function (d) { return d.nodeType === 1 ? (d.getAttribute('data-k') || d.id || undefined) : undefined; },
    onBeforeElUpdated: function (eski, yeni) {
      var alan = eski.tagName === 'INPUT' || eski.tagName === 'TEXTAREA' || eski.tagName === 'SELECT';
      var son = alan ? (girdiOlayi.get(eski) || 0) : 0;
      if (alan && eski !== etkin && son > islenenOlay) {
        // Typed into just before the focus moved on: the worker has not
        // seen those keystrokes yet, so its render must not take them back.
        yeni.value = eski.value;
        if (yeni.hasAttribute('value')) yeni.setAttribute('value', eski.value);
      } else if (alan && eski === etkin) {
        // The user is typing here: a render that has not seen the latest
        // keystroke must not take it back, and an equal value is left alone
        // so the caret and selection stay where they are.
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
  };
  function yamala(html) {
    etkin = document.activeElement;
    morphdom(kok, '<div id="root">' + html + '</div>', morphAyarlari);
    if (!performance.getEntriesByName('tv:ilk-cizim').length) performance.mark('tv:ilk-cizim');
    yamaBitti([kok]);
  }
  // After a render: size observers for the elements that came in (within
  // `yeniler`, the parts of the page that were rebuilt), and the event.
  function yamaBitti(yeniler) {
    for (var i = 0; i < yeniler.length; i++) olculeriBagla(yeniler[i]);
    katmanOdagi();
    if (document.documentElement.getAttribute('data-hazir') !== '1') document.documentElement.dataset.hazir = '1';
    document.dispatchEvent(new CustomEvent('tabvela:yama'));
  }
  // The element a step names, or null when the page is not what the worker
  // thinks (then nothing of the patch is applied).
  function adimHedefi(yol, adlar) {
    var el = kok;
    for (var i = 0; i < yol.length; i++) {
      el = el.children[yol[i]];
      if (!el || el.tagName.toLowerCase() !== adlar[i]) return null;
    }
    return el;
  }
  var sablon = document.createElement('template');
  function parcaYap(html) {
    sablon.innerHTML = html;
    var p = sablon.content;
    sablon = document.createElement('template');
    return p;
  }
  function tamIste() {
    tamBekleniyor = true;
    gonder({ tip: 'tam' });
  }
  function kisimYamala(adimlar) {
    var hedefler = [];
    for (var i = 0; i < adimlar.length; i++) {
      var a = adimlar[i], el = adimHedefi(a[0], a[1]);
      if (!el || (a.length === 5 && el.children.length < a[2] + a[3])) return false;
      var silinen = null, once = null;
      if (a.length === 5) {
        silinen = Array.prototype.slice.call(el.children, a[2], a[2] + a[3]);
        once = el.children[a[2] + a[3]] || null;
      }
      hedefler.push({ el: el, a: a, silinen: silinen, once: once });
    }
    etkin = document.activeElement;
    var yeniler = [];
    hedefler.forEach(function (h) {
      // Text alone: set as text, nothing to read as markup (into the text
      // node already there when there is one, which lays out cheapest).
      if (h.a.length === 4) {
        var t = h.el.firstChild;
        if (t && t === h.el.lastChild && t.nodeType === 3 && h.a[3]) t.data = h.a[3];
        else h.el.textContent = h.a[3];
        return;
      }
      if (h.a.length === 3) { yeniler.push(morphdom(h.el, h.a[2], morphAyarlari)); return; }
      h.silinen.forEach(function (d) { d.remove(); });
      if (!h.a[4]) return;
      var p = parcaYap(h.a[4]), eklenen = Array.prototype.slice.call(p.children);
      h.el.insertBefore(p, h.once);
      eklenen.forEach(function (d) {
        yeniler.push(d);
        if (d.hasAttribute('autofocus')) d.focus();
        d.querySelectorAll('[autofocus]').forEach(function (c) { c.focus(); });
      });
    });
    yamaBitti(yeniler);
    return true;
  }

  // ---- sheets: the focus ---------------------------------------------------------
  // A sheet that opens takes the focus (unless a field of it took it first),
  // so the keyboard works inside it; once it is gone the focus goes back to
  // what opened it. Buttons keep no focus after a click in WebKit: the
  // element pressed last stands for the opener then. Dialogs leave the focus
  // where it is: Enter and Escape answer them wherever it is (diyalogTusu).
  var katmanlar = [];  // open layers in the order they opened: {el, onceki}
  var sonBasilan = null;
  function odakla(el) { if (el && el.isConnected) { try { el.focus({ preventScroll: true }); } catch (e) {} } }
  function katmanOdagi() {
    var a = document.activeElement;
    var bosta = !a || a === document.body || !a.isConnected;
    for (var i = katmanlar.length - 1; i >= 0; i--) {
      var k = katmanlar[i];
      if (k.el.isConnected) continue;
      katmanlar.splice(i, 1);
      if (bosta || k.el.contains(a)) {
        // The opener, else the layer below it when the opener is gone too.
        var geri = k.onceki && k.onceki.isConnected ? k.onceki
          : katmanlar.length ? katmanlar[katmanlar.length - 1].el.querySelector('.kit-sheet-kutu') : null;
        odakla(geri);
        a = document.activeElement;
        bosta = !a || a === document.body;
      }
    }
    var acik = kok.querySelectorAll('.kit-sheet');
    for (var j = 0; j < acik.length; j++) {
      var el = acik[j];
      if (katmanlar.some(function (k) { return k.el === el; })) continue;
      var onceki = etkin && etkin !== document.body && etkin.isConnected && !el.contains(etkin) ? etkin
        : sonBasilan && sonBasilan.isConnected && !el.contains(sonBasilan) ? sonBasilan : null;
      katmanlar.push({ el: el, onceki: onceki });
      var kutu = el.querySelector('.kit-sheet-kutu');
      if (kutu && !el.contains(document.activeElement)) odakla(kutu);
    }
  }
  // Escape closes the top sheet (an open dialog takes it first, diyalogTusu):
  // the last one on the page, which draws over those before it.
  function katmanTusu(e) {
    if (e.key !== 'Escape') return false;
    var acik = kok.querySelectorAll('.kit-sheet[data-h-kapat]');
    if (!acik.length) return false;
    e.preventDefault();
    e.stopPropagation();
    olayGonder(acik[acik.length - 1].getAttribute('data-h-kapat'), { tur: 'kapat' });
    return true;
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
      sonBasilan = h;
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
    if (el.hasAttribute('data-dosya-kamera')) g.setAttribute('capture', el.getAttribute('data-dosya-kamera'));
    g.onchange = function () {
      var h = el.getAttribute('data-h-dosya');
      if (h && g.files && g.files.length) olayGonder(h, { tur: 'dosya', dosyalar: Array.prototype.slice.call(g.files) });
    };
    g.click();
  }
  // A file dropped on a drop zone goes to the handler its picker would call;
  // the zone is marked while a file is held over it.
  function birakmaAlani(e) { return e.target && e.target.closest ? e.target.closest('[data-dosya-birak]') : null; }
  document.addEventListener('dragover', function (e) {
    var el = birakmaAlani(e);
    if (!el) return;
    e.preventDefault();
    el.setAttribute('data-uzerinde', '');
  });
  document.addEventListener('dragleave', function (e) {
    var el = birakmaAlani(e);
    if (el && !el.contains(e.relatedTarget)) el.removeAttribute('data-uzerinde');
  });
  document.addEventListener('drop', function (e) {
    var el = birakmaAlani(e);
    if (!el) return;
    e.preventDefault();
    el.removeAttribute('data-uzerinde');
    var h = el.getAttribute('data-h-dosya'), f = e.dataTransfer && e.dataTransfer.files;
    if (h && f && f.length) olayGonder(h, { tur: 'dosya', dosyalar: Array.prototype.slice.call(f) });
  });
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
    // The page now differs from the worker's last render: the next render
    // comes whole, so the dialog's style is restored should it stay.
    tamIste();
    return true;
  }
  // The search shortcut (Cmd K on Apple platforms, else Ctrl K) focuses the
  // box marked for it wherever the focus is, and tells its handler.
  var apple = /Macintosh|Mac OS X|iPhone|iPad|iPod/.test(navigator.userAgent || '');
  function kisayol(e, m) {
    if ((e.key !== 'k' && e.key !== 'K') || e.shiftKey || e.altKey || !(apple ? e.metaKey : e.ctrlKey)) return false;
    var el = document.querySelector('[data-kisayol="k"]');
    if (!el) return false;
    e.preventDefault();
    el.focus({ preventScroll: true });
    if (el.hasAttribute('data-h-keydown')) olayGonder(el.getAttribute('data-h-keydown'), m);
    return true;
  }
  // A screen that listens to the whole page ([data-tus-dinle], the bill
  // screen's barcode reader) gets the keys typed outside any field, wherever
  // the focus is. A scanner ends its code with Enter right after its last
  // key: that Enter must not also press the button that still has the focus.
  function alanMi(el) {
    return !!el && el.nodeType === 1 && (/^(INPUT|TEXTAREA|SELECT)$/.test(el.tagName) || el.isContentEditable);
  }
  var sonTusZamani = 0;
  // Page-wide key listeners (the barcode reader) hear every key, with
  // "alan" in deger while the focus is in a field.
  function belgeTusu(e) {
    var dinleyenler = document.querySelectorAll('[data-h-belgetus]');
    if (!dinleyenler.length) return;
    var t = e.target;
    var alan = !!(t && t.nodeType === 1 && (t.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName)));
    for (var i = 0; i < dinleyenler.length; i++)
      olayGonder(dinleyenler[i].getAttribute('data-h-belgetus'),
        { tur: 'belgetus', tus: e.key, ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey, deger: alan ? 'alan' : '' });
  }
  document.addEventListener('keydown', function (e) {
    var m = { tur: 'keydown', tus: e.key, ctrl: e.ctrlKey, shift: e.shiftKey, alt: e.altKey, meta: e.metaKey };
    belgeTusu(e);
    if (diyalogTusu(e, m)) return;
    if (katmanTusu(e)) return;
    if (kisayol(e, m)) return;
    var alanda = alanMi(e.target);
    var h = hedef(e, 'keydown');
    if (!h && !alanda) h = document.querySelector('[data-tus-dinle][data-h-keydown]');
    if (h && alanda && h.hasAttribute('data-tus-dinle')) h = null;
    var hizli = e.timeStamp - sonTusZamani < 120;
    sonTusZamani = e.key.length === 1 ? e.timeStamp : 0;
    if (h && h.hasAttribute('data-tus-dinle') && e.key === 'Enter' && hizli) e.preventDefault();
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

  // Touches anywhere on the page go to the one listener marked for them (the
  // feedback trigger): their number and midpoint, moves at most once a frame.
  var dokunKaresi = 0, dokunSon = null;
  function dokunGonder(asama, e) {
    var el = document.querySelector('[data-h-dokun]');
    if (!el) return;
    var t = e.touches, x = 0, y = 0;
    for (var i = 0; i < t.length; i++) { x += t[i].clientX / t.length; y += t[i].clientY / t.length; }
    olayGonder(el.getAttribute('data-h-dokun'), { tur: 'dokun', asama: asama, sayi: t.length, x: x, y: y });
  }
  document.addEventListener('touchstart', function (e) { dokunGonder('basla', e); }, { passive: true, capture: true });
  document.addEventListener('touchmove', function (e) {
    dokunSon = e;
    if (dokunKaresi) return;
    dokunKaresi = requestAnimationFrame(function () { dokunKaresi = 0; if (dokunSon) dokunGonder('hareket', dokunSon); });
  }, { passive: true, capture: true });
  ['touchend', 'touchcancel'].forEach(function (tur) {
    document.addEventListener(tur, function (e) {
      if (dokunKaresi) { cancelAnimationFrame(dokunKaresi); dokunKaresi = 0; }
      dokunSon = null;
      dokunGonder('bitir', e);
    }, { passive: true, capture: true });
  });

  // Drawing on an SVG marked data-h-ciz: points in its viewBox units, the
  // points of a frame sent together.
  var ciz = null;
  function cizNoktasi(e) {
    var m = ciz.el.getScreenCTM();
    if (!m) return;
    var n = ciz.el.createSVGPoint();
    n.x = e.clientX; n.y = e.clientY;
    n = n.matrixTransform(m.inverse());
    ciz.noktalar.push(n.x.toFixed(1) + ',' + n.y.toFixed(1));
  }
  function cizGonder(asama) {
    if (!ciz) return;
    var h = ciz.el.getAttribute('data-h-ciz');
    var deger = ciz.noktalar.join(';');
    ciz.noktalar = [];
    if (h) olayGonder(h, { tur: 'ciz', asama: asama, deger: deger });
  }
  document.addEventListener('pointerdown', function (e) {
    var h = hedef(e, 'ciz');
    if (!h || (e.pointerType === 'mouse' && e.button !== 0)) return;
    e.preventDefault();
    ciz = { el: h, noktalar: [], kare: 0, id: e.pointerId };
    try { h.setPointerCapture(e.pointerId); } catch (x) {}
    cizNoktasi(e);
    cizGonder('basla');
  });
  document.addEventListener('pointermove', function (e) {
    if (!ciz || e.pointerId !== ciz.id) return;
    cizNoktasi(e);
    if (ciz.kare) return;
    ciz.kare = requestAnimationFrame(function () { if (ciz) { ciz.kare = 0; cizGonder('hareket'); } });
  });
  function cizBitir(e) {
    if (!ciz || e.pointerId !== ciz.id) return;
    if (ciz.kare) cancelAnimationFrame(ciz.kare);
    if (e.type === 'pointerup') cizNoktasi(e);
    cizGonder('bitir');
    ciz = null;
  }
  document.addEventListener('pointerup', cizBitir);
  document.addEventListener('pointercancel', cizBitir);

  // Sizes of marked elements.
  var gozlenen = new WeakSet();
  var gozlemci = typeof ResizeObserver === 'function' ? new ResizeObserver(function (kayitlar) {
    kayitlar.forEach(function (k) {
      var h = k.target.getAttribute('data-h-olcu');
      if (h) olayGonder(h, { tur: 'olcu', genislik: k.contentRect.width, yukseklik: k.contentRect.height });
    });
  }) : null;
  function olculeriBagla(icinde) {
    if (!gozlemci || !icinde || icinde.nodeType !== 1) return;
    var bagla = function (el) {
      if (!gozlenen.has(el)) { gozlenen.add(el); gozlemci.observe(el); }
    };
    if (icinde !== kok && icinde.hasAttribute('data-h-olcu')) bagla(icinde);
    icinde.querySelectorAll('[data-h-olcu]').forEach(bagla);
  }

  // ---- surroundings -----------------------------------------------------------
  var koyu = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;
  function ortam() {
    return { genislik: window.innerWidth, yukseklik: window.innerHeight, gorunur: document.visibilityState === 'visible',
             cevrimici: navigator.onLine, koyuTercih: !!(koyu && koyu.matches),
             pikselOrani: window.devicePixelRatio || 1, ua: navigator.userAgent || '' };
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
  // The screenshot: browsers give pages no capture of themselves, so the page
  // draws its own DOM. A copy of the document (its style sheets inlined, the
  // values of fields written out, elements marked data-yakalama-disi left
  // out) goes into an SVG foreignObject, which an image decodes and a canvas
  // turns into PNG. Fonts and pictures the copy would fetch do not load
  // inside such an image; scrolled boxes show their top.
  function stilMetni() {
    var t = '';
    for (var i = 0; i < document.styleSheets.length; i++) {
      try {
        var k = document.styleSheets[i].cssRules;
        for (var j = 0; j < k.length; j++) t += k[j].cssText + '\n';
      } catch (e) { /* a foreign sheet cannot be read */ }
    }
    return t;
  }
  function belgeKopyasi() {
    var kopya = document.documentElement.cloneNode(true);
    // The copies lost their live values; written out before anything is
    // removed, while both lists still pair up in document order.
    var asil = document.querySelectorAll('input,textarea,select'), kopyalar = kopya.querySelectorAll('input,textarea,select');
    for (var i = 0; i < asil.length && i < kopyalar.length; i++) {
      var a = asil[i], k = kopyalar[i];
      if (a.tagName === 'TEXTAREA') k.textContent = a.value;
      else if (a.tagName === 'SELECT') { if (k.options[a.selectedIndex]) k.options[a.selectedIndex].setAttribute('selected', ''); }
      else if (a.type === 'checkbox' || a.type === 'radio') { if (a.checked) k.setAttribute('checked', ''); else k.removeAttribute('checked'); }
      else k.setAttribute('value', a.value);
    }
    kopya.querySelectorAll('script,link,style,noscript,iframe,[data-yakalama-disi]').forEach(function (el) { el.remove(); });
    var bas = kopya.querySelector('head') || kopya.insertBefore(document.createElement('head'), kopya.firstChild);
    var st = document.createElement('style');
    st.textContent = stilMetni();
    bas.appendChild(st);
    return new XMLSerializer().serializeToString(kopya);
  }
  function zeminRengi() {
    var bos = function (r) { return !r || r === 'transparent' || /^rgba\(.*,\s*0\)$/.test(r); };
    var b = getComputedStyle(document.body).backgroundColor;
    if (!bos(b)) return b;
    var k = getComputedStyle(document.documentElement).backgroundColor;
    return bos(k) ? '#ffffff' : k;
  }
  function resimYukle(src) {
    return new Promise(function (coz, red) {
      var r = new Image();
      r.onload = function () { coz(r); };
      r.onerror = function () { red(new Error('görsel çözülemedi')); };
      r.src = src;
    });
  }
  function ekranYakala() {
    var w = Math.round(window.innerWidth), h = Math.round(window.innerHeight);
    var olcek = Math.min(window.devicePixelRatio || 1, 2);
    var svg = '<svg xmlns="http://www.w3.org/2000/svg" width="' + w + '" height="' + h + '">' +
      '<foreignObject x="0" y="0" width="100%" height="100%">' + belgeKopyasi() + '</foreignObject></svg>';
    return resimYukle('data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg)).then(function (r) {
      var t = document.createElement('canvas');
      t.width = Math.round(w * olcek); t.height = Math.round(h * olcek);
      var c = t.getContext('2d');
      c.scale(olcek, olcek);
      c.fillStyle = zeminRengi();
      c.fillRect(0, 0, w, h);
      c.drawImage(r, 0, 0, w, h);
      return { veri: t.toDataURL('image/png'), w: String(t.width), h: String(t.height) };
    });
  }
  // A picture with its strokes (points in output pixels), as PNG or JPEG.
  function duzlestir(a) {
    return resimYukle(a.veri).then(function (r) {
      var t = document.createElement('canvas');
      t.width = Number(a.w); t.height = Number(a.h);
      var c = t.getContext('2d');
      c.drawImage(r, 0, 0, t.width, t.height);
      c.strokeStyle = c.fillStyle = '#ff2d2d';
      c.lineWidth = Number(a.kalinlik); c.lineCap = 'round'; c.lineJoin = 'round';
      JSON.parse(a.cizgiler || '[]').forEach(function (cz) {
        if (!cz.length) return;
        if (cz.length === 1) { c.beginPath(); c.arc(cz[0][0], cz[0][1], Number(a.yaricap), 0, 2 * Math.PI); c.fill(); return; }
        c.beginPath(); c.moveTo(cz[0][0], cz[0][1]);
        for (var i = 1; i < cz.length; i++) c.lineTo(cz[i][0], cz[i][1]);
        c.stroke();
      });
      return { veri: a.tur === 'image/jpeg' ? t.toDataURL('image/jpeg', Number(a.kalite)) : t.toDataURL('image/png') };
    });
  }
  function cevapla(m, p) {
    p.then(function (alanlar) { yanitla(m.no, true, alanlar); },
      function (e) { yanitla(m.no, false, { hata: (e && e.message) || String(e) }); });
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
      var w = null;
      if (a.pencere) { try { w = window.open('', '_blank', 'width=340,height=600'); } catch (e) { w = null; } }
      if (w) {
        w.document.open(); w.document.write(a.html); w.document.close();
        w.focus();
        setTimeout(function () { w.print(); }, 250);
        return;
      }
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
    // Text files packed into one zip (an .xlsx workbook): the paths one a
    // line, the contents split at NUL, deflated by the bundled zip library.
    zipIndir: function (a, m) {
      // The body arrives as bytes: cut at each NUL, no text round trip.
      var govde = m.govde || new Uint8Array(0), yollar = (a.yollar || '').split('\n'), dosyalar = {}, bas = 0;
      for (var i = 0; i < yollar.length; i++) {
        var son = govde.indexOf(0, bas);
        if (son < 0) son = govde.length;
        dosyalar[yollar[i]] = govde.subarray(bas, son);
        bas = son + 1;
      }
      var url = URL.createObjectURL(new Blob([fflate.zipSync(dosyalar, { level: 6 })], { type: a.tur || 'application/zip' }));
      var l = document.createElement('a');
      l.href = url; l.download = a.dosyaAdi || 'dosya.zip';
      document.body.appendChild(l); l.click(); l.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    },
    // A zip's text parts (an .xlsx workbook's XML), unpacked by the bundled
    // zip library; other entries are skipped.
    zipAc: function (a, m) {
      try {
        var parcalar = fflate.unzipSync(m.govde || new Uint8Array(0), {
          filter: function (f) { return /\.(xml|rels)$/i.test(f.name); }
        });
        var cozucu = new TextDecoder(), o = {};
        for (var ad in parcalar) o[ad] = cozucu.decode(parcalar[ad]);
        yanitla(m.no, true, o);
      } catch (e) {
        yanitla(m.no, false, { hata: 'Excel dosyası açılamadı: ' + ((e && e.message) || String(e)) });
      }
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
    ekranYakala: function (a, m) {
      cevapla(m, new Promise(function (coz) { coz(); }).then(ekranYakala));
    },
    resimOlc: function (a, m) {
      cevapla(m, resimYukle(a.veri).then(function (r) { return { w: String(r.naturalWidth), h: String(r.naturalHeight) }; }));
    },
    duzlestir: function (a, m) { cevapla(m, duzlestir(a)); },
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
    if (m.tip === 'render') { tamBekleniyor = false; islenenOlay = m.son || 0; sonCizim = m.r || 0; yamala(m.veri); }
    else if (m.tip === 'yama') {
      if (tamBekleniyor) return;
      var adimlar = null;
      try { adimlar = JSON.parse(m.veri); } catch (x) { adimlar = null; }
      var eskiIslenen = islenenOlay;
      islenenOlay = m.son || 0;
      if (adimlar && kisimYamala(adimlar)) sonCizim = m.r || 0;
      else { islenenOlay = eskiIslenen; tamIste(); }
    }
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
  gonder({ tip: 'baslat', adres: adres(), sira: sira(), depo: depo, ortam: ortam(), parca: parca,
           hedef: kok.getAttribute('data-hedef') || 'pos' });
})();
