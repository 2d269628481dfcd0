#include "app/data/mutfak/fis_metni.h"

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/utf8.h"

namespace tabvela::data::mutfak {

const std::vector<YerTutucu> YER_TUTUCULAR = {
    {"@ISLETME@", "İşletme adı"}, {"@UNVAN@", "Ticari unvan"},   {"@ADRES@", "Adres"},
    {"@TELEFON@", "Telefon"},     {"@VERGI_DAIRESI@", "Vergi dairesi"}, {"@VERGI_NO@", "Vergi no"},
    {"@MERSIS@", "MERSİS no"},    {"@WEB@", "Web sitesi"},       {"@TARIH@", "Tarih"},
    {"@MASA@", "Masa"},
};

namespace {

const std::string QR = "@QR@(";

std::u32string u32(std::string_view s) {
  std::u32string o;
  for (size_t i = 0; i < s.size();) o.push_back(base::utf8Oku(s, i));
  return o;
}
std::string u8(std::u32string_view s) {
  std::string o;
  for (char32_t c : s) base::utf8Yaz(o, c);
  return o;
}
std::string bosluk(size_t n) { return std::string(n, ' '); }

std::string degerOf(std::string_view kod, const FisSablonSatiri& satir, const IsletmeKunyesi& k,
                    const SablonBaglami& b) {
  auto v = [](const std::optional<std::string>& s) { return s.value_or(""); };
  if (kod == "@ISLETME@") {
    if (satir.unvanKullan && !base::kirp(v(k.unvan)).empty()) return v(k.unvan);
    return v(k.ad);
  }
  if (kod == "@UNVAN@") return v(k.unvan);
  if (kod == "@ADRES@") return v(k.adres);
  if (kod == "@TELEFON@") return v(k.telefon);
  if (kod == "@VERGI_DAIRESI@") return v(k.vergiDairesi);
  if (kod == "@VERGI_NO@") return v(k.vergiNo);
  if (kod == "@MERSIS@") return v(k.mersisNo);
  if (kod == "@WEB@") return v(k.webSitesi);
  if (kod == "@TARIH@") return b.tarih;
  if (kod == "@MASA@") return b.masa;
  return "";
}

void hepsiniDegistir(std::string& s, std::string_view ne, std::string_view ile) {
  for (size_t i = s.find(ne); i != std::string::npos; i = s.find(ne, i + ile.size()))
    s.replace(i, ne.size(), ile);
}

// "@QR@(text)" → "text"; a "@QR@" without brackets stays as written.
std::string qrCoz(std::string s) {
  for (size_t i = s.find(QR); i != std::string::npos; i = s.find(QR, i)) {
    const size_t son = s.find(')', i + QR.size());
    if (son == std::string::npos) break;
    const std::string ic = s.substr(i + QR.size(), son - i - QR.size());
    s.replace(i, son + 1 - i, ic);
    i += ic.size();
  }
  return s;
}

std::string cizgi() { return std::string(FIS_GENISLIK, '-'); }
std::string kesikCizgi() {
  std::string o;
  for (size_t i = 0; i < FIS_GENISLIK / 2; ++i) o += "- ";
  return o;
}

}  // namespace

size_t karakterSayisi(std::string_view s) { return u32(s).size(); }

std::optional<std::string> sablonSatirDuz(const FisSablonSatiri& satir, const IsletmeKunyesi& k,
                                          const SablonBaglami& b) {
  bool var = false, doluVar = false;
  for (const auto& y : YER_TUTUCULAR)
    if (satir.metin.find(y.kod) != std::string::npos) {
      var = true;
      if (!base::kirp(degerOf(y.kod, satir, k, b)).empty()) doluVar = true;
    }
  if (var && !doluVar) return std::nullopt;
  std::string s = qrCoz(satir.metin);
  for (const auto& y : YER_TUTUCULAR) hepsiniDegistir(s, y.kod, degerOf(y.kod, satir, k, b));
  s = std::string(base::kirp(s));
  if (s.empty()) return std::nullopt;
  if (satir.buyukHarf) s = base::trBuyuk(s);
  return s;
}

std::optional<std::string> sablonSatirMetni(const FisSablonSatiri& satir, const IsletmeKunyesi& k,
                                            const SablonBaglami& b) {
  auto s = sablonSatirDuz(satir, k, b);
  if (!s) return s;
  const size_t n = karakterSayisi(*s);
  if (n >= FIS_GENISLIK || satir.hiza == "sol") return s;
  if (satir.hiza == "sag") return bosluk(FIS_GENISLIK - n) + *s;
  return bosluk((FIS_GENISLIK - n) / 2) + *s;
}

std::vector<std::string> eksikKunyeAlanlari(const FisSablonSatiri& satir, const IsletmeKunyesi& k) {
  std::vector<std::string> eksik;
  if (sablonSatirDuz(satir, k, {"-", "-"})) return eksik;
  for (const auto& y : YER_TUTUCULAR)
    if (satir.metin.find(y.kod) != std::string::npos) eksik.push_back(y.etiket);
  return eksik;
}

std::vector<std::string> sar(std::string_view metin, size_t w) {
  std::vector<std::string> o;
  std::u32string kalan = u32(metin);
  auto bastanKirp = [](std::u32string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == U' ') ++i;
    s.erase(0, i);
  };
  auto sondanKirp = [](std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
  };
  while (kalan.size() > w) {
    size_t kes = kalan.rfind(U' ', w);
    const bool onuBos = kes != std::u32string::npos && kalan.find_first_not_of(U' ') >= kes;
    if (kes == std::u32string::npos || kes < w / 2 || onuBos) kes = w;
    o.push_back(u8(sondanKirp(kalan.substr(0, kes))));
    kalan = kalan.substr(kes);
    bastanKirp(kalan);
  }
  if (!kalan.empty() || o.empty()) o.push_back(u8(kalan));
  return o;
}

std::vector<std::string> ikiSutun(std::string_view sol, std::string_view sag) {
  constexpr size_t SOL = 24, SAG = 8;
  const size_t ns = karakterSayisi(sol), nr = karakterSayisi(sag);
  if (ns <= SOL && nr <= SAG) return {std::string(sol) + bosluk(SOL - ns) + bosluk(SAG - nr) + std::string(sag)};
  if (sag.empty()) return sar(sol);
  if (ns + 1 + nr <= FIS_GENISLIK) return {std::string(sol) + bosluk(FIS_GENISLIK - ns - nr) + std::string(sag)};
  std::vector<std::string> o = sar(sol);
  const size_t son = karakterSayisi(o.back());
  if (son + 1 + nr <= FIS_GENISLIK)
    o.back() += bosluk(FIS_GENISLIK - son - nr) + std::string(sag);
  else
    o.push_back(bosluk(FIS_GENISLIK - std::min(nr, FIS_GENISLIK)) + std::string(sag));
  return o;
}

std::string onHesapMetin(const FisGirdisi& g) {
  std::vector<std::string> L;
  auto ekle = [&](const std::vector<std::string>& satirlar) { L.insert(L.end(), satirlar.begin(), satirlar.end()); };
  auto para = [](int64_t k) { return base::formatKurus(k); };
  const FisGorunum& v = g.gorunum;
  const SablonBaglami baglam{g.tarih, g.masa};

  if (g.sablon) {
    for (const auto& s : g.sablon->baslik) {
      if (!v.isletmeAdi && s.metin.find("@ISLETME@") != std::string::npos) continue;
      if (auto m = sablonSatirMetni(s, g.sablon->kunye, baglam)) L.push_back(*m);
    }
  } else if (v.isletmeAdi && !g.isletme.empty()) {
    FisSablonSatiri ad;
    ad.metin = g.isletme;
    if (auto m = sablonSatirMetni(ad, {}, baglam)) L.push_back(*m);
  }
  L.push_back(g.kip == "satis" ? "SATIŞ FİŞİ (mali değildir)" : "ÖN HESAP (mali değildir)");
  if (!g.masa.empty()) {
    std::string m = g.masa;
    if (g.kisiSayisi > 0 && v.kisiSayisi) m += " · " + std::to_string(g.kisiSayisi) + " kişi";
    ekle(sar(m));
  }
  if (g.pay) ekle(sar("PAY: " + g.pay->etiket));
  if (!g.teslimKodu.empty()) ekle(sar("TESLİM KODU: " + g.teslimKodu));
  if (!g.musteri.empty() && v.musteriAdi) ekle(sar("Müşteri: " + g.musteri));
  if (!g.musteriAdres.empty() && v.musteriAdresi) ekle(sar("Adres: " + g.musteriAdres));
  if (!g.siparisProfili.empty() && v.siparisProfili) ekle(sar(g.siparisProfili));
  if (!g.tarih.empty()) L.push_back(g.tarih);
  L.push_back(cizgi());

  int64_t araToplam = 0;
  int basilan = 0;
  for (const auto& k : g.kalemler) {
    if (k.araToplamOnce && basilan > 0) {
      L.push_back(kesikCizgi());
      ekle(ikiSutun("Ara toplam", para(araToplam)));
      L.push_back(kesikCizgi());
    }
    if (k.tutar == 0 && !k.ikram && !v.sifirFiyatli) continue;
    ekle(ikiSutun(std::to_string(k.adet) + "x " + k.ad, k.ikram ? "İKRAM" : para(k.tutar)));
    for (const auto& s : k.secenekler)
      ekle(ikiSutun("  · " + s.ad, s.fiyat == 0 ? "" : (s.fiyat > 0 ? "+" + para(s.fiyat) : "-" + para(-s.fiyat))));
    if (!k.ikram) araToplam += k.tutar;
    ++basilan;
  }
  L.push_back(cizgi());
  if (g.indirim > 0) {
    ekle(ikiSutun("Ara toplam", para(g.araToplam)));
    ekle(ikiSutun("İndirim", "-" + para(g.indirim)));
  }
  if (g.pay) {
    ekle(ikiSutun("Masanın toplamı", para(g.pay->masaToplam)));
    ekle(ikiSutun("BU PAY", para(g.net)));
  } else {
    ekle(ikiSutun("TOPLAM", para(g.net)));
  }
  if (!g.kdvDokum.empty()) {
    if (v.kdvHaricToplam) {
      int64_t kdv = 0;
      for (const auto& d : g.kdvDokum) kdv += d.tutar;
      ekle(ikiSutun("KDV hariç toplam", para(g.net - kdv)));
    }
    for (const auto& d : g.kdvDokum) ekle(ikiSutun("  İçindeki KDV %" + std::to_string(d.oran), para(d.tutar)));
  }
  if (g.odenen > 0) {
    ekle(ikiSutun("Ödenen", para(g.odenen)));
    ekle(ikiSutun("KALAN", para(g.kalan.value_or(g.net - g.odenen))));
  }
  if (!g.not_.empty()) ekle(sar("Not: " + g.not_));
  if (g.sablon) {
    std::vector<std::string> dip;
    for (const auto& s : g.sablon->dipnot)
      if (auto m = sablonSatirMetni(s, g.sablon->kunye, baglam)) dip.push_back(*m);
    if (!dip.empty()) {
      L.push_back(cizgi());
      ekle(dip);
    }
  }
  L.push_back(cizgi());
  ekle({"Fiyatlarımıza KDV dâhildir.", "MALİ DEĞERİ YOKTUR", "Ödeme sırasında yasal",
        "fişiniz/faturanız verilecektir."});

  std::string o;
  for (size_t i = 0; i < L.size(); ++i) o += (i ? "\n" : "") + L[i];
  return o;
}

}  // namespace tabvela::data::mutfak
