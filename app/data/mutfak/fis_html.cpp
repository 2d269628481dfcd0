#include "app/data/mutfak/fis_html.h"

#include "app/base/html.h"
#include "app/base/para.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data::mutfak {
namespace {

using base::htmlKacis;

std::string para(int64_t k) { return htmlKacis(base::formatKurus(k)); }
const char* CIZGI = "<hr style=\"border:0;border-top:1px dashed #000;margin:6px 0\">";

std::string satir(const std::string& sol, const std::string& sag, const char* ek = "") {
  return std::string("<tr") + ek + "><td>" + sol + "</td><td style=\"text-align:right;white-space:nowrap\">" + sag +
         "</td></tr>";
}

std::string sablonBlogu(const FisSablonSatiri& s, const std::string& metin) {
  std::string st = "text-align:";
  st += s.hiza == "sol" ? "left" : s.hiza == "sag" ? "right" : "center";
  if (s.kalin) st += ";font-weight:bold";
  if (s.ciftYukseklik) st += ";font-size:18px";
  if (s.ciftGenislik) st += ";letter-spacing:3px";
  return "<div style=\"" + st + "\">" + htmlKacis(metin) + "</div>";
}

}  // namespace

std::string onHesapHtml(const FisGirdisi& g) {
  const bool satis = g.kip == "satis";
  const FisGorunum& v = g.gorunum;
  const SablonBaglami baglam{g.tarih, g.masa};
  std::string b;
  if (g.sablon) {
    for (const auto& s : g.sablon->baslik) {
      if (!v.isletmeAdi && s.metin.find("@ISLETME@") != std::string::npos) continue;
      if (auto m = sablonSatirDuz(s, g.sablon->kunye, baglam)) b += sablonBlogu(s, *m);
    }
  } else if (v.isletmeAdi) {
    b += "<h1 style=\"font-size:16px;text-align:center;margin:0 0 4px\">" + htmlKacis(g.isletme) + "</h1>";
  }
  b += std::string("<div style=\"text-align:center\">") + (satis ? "SATIŞ FİŞİ" : "ÖN HESAP") +
       " · mali fiş değildir</div>";
  if (!g.masa.empty()) {
    std::string m = htmlKacis(g.masa);
    if (g.kisiSayisi > 0 && v.kisiSayisi) m += " · " + std::to_string(g.kisiSayisi) + " kişi";
    b += "<div>" + m + "</div>";
  }
  if (!g.siparisProfili.empty() && v.siparisProfili) b += "<div>" + htmlKacis(g.siparisProfili) + "</div>";
  if (g.pay) b += "<div style=\"font-size:15px;font-weight:bold\">PAY: " + htmlKacis(g.pay->etiket) + "</div>";
  if (!g.teslimKodu.empty())
    b += "<div style=\"font-size:15px;font-weight:bold\">TESLİM KODU: " + htmlKacis(g.teslimKodu) + "</div>";
  if (!g.musteri.empty() && v.musteriAdi) b += "<div>Müşteri: " + htmlKacis(g.musteri) + "</div>";
  if (!g.musteriAdres.empty() && v.musteriAdresi) b += "<div>Adres: " + htmlKacis(g.musteriAdres) + "</div>";
  if (!g.tarih.empty()) b += "<div>" + htmlKacis(g.tarih) + "</div>";
  b += CIZGI;
  b += "<table style=\"width:100%;border-collapse:collapse\">";
  int64_t ara = 0;
  int basilan = 0;
  for (const auto& k : g.kalemler) {
    if (k.araToplamOnce && basilan > 0)
      b += "</table>" + std::string(CIZGI) + "<table style=\"width:100%\">" + satir("Ara toplam", para(ara)) +
           "</table>" + CIZGI + "<table style=\"width:100%;border-collapse:collapse\">";
    if (k.tutar == 0 && !k.ikram && !v.sifirFiyatli) continue;
    b += satir(std::to_string(k.adet) + "× " + htmlKacis(k.ad), k.ikram ? "İKRAM" : para(k.tutar));
    for (const auto& s : k.secenekler)
      b += satir("&nbsp;&nbsp;· " + htmlKacis(s.ad),
                 s.fiyat == 0 ? "" : (s.fiyat > 0 ? "+" + para(s.fiyat) : "-" + para(-s.fiyat)));
    if (!k.ikram) ara += k.tutar;
    ++basilan;
  }
  b += "</table>";
  b += CIZGI;
  b += "<table style=\"width:100%\">";
  const char* KALIN = " style=\"font-size:15px;font-weight:bold\"";
  if (g.indirim > 0) b += satir("Ara toplam", para(g.araToplam)) + satir("İndirim", "-" + para(g.indirim));
  if (g.pay)
    b += satir("Masanın toplamı", para(g.pay->masaToplam)) + satir("BU PAY", para(g.net), KALIN);
  else
    b += satir("TOPLAM", para(g.net), KALIN);
  if (!g.kdvDokum.empty()) {
    if (v.kdvHaricToplam) {
      int64_t kdv = 0;
      for (const auto& d : g.kdvDokum) kdv += d.tutar;
      b += satir("KDV hariç toplam", para(g.net - kdv));
    }
    for (const auto& d : g.kdvDokum) b += satir("İçindeki KDV %" + std::to_string(d.oran), para(d.tutar));
  }
  if (g.odenen > 0)
    b += satir("Ödenen", para(g.odenen)) + satir("KALAN", para(g.kalan.value_or(g.net - g.odenen)), KALIN);
  b += "</table>";
  if (!g.not_.empty()) b += "<div style=\"font-style:italic\">Not: " + htmlKacis(g.not_) + "</div>";
  if (g.sablon) {
    std::string dip;
    for (const auto& s : g.sablon->dipnot)
      if (auto m = sablonSatirDuz(s, g.sablon->kunye, baglam)) dip += sablonBlogu(s, *m);
    if (!dip.empty()) b += CIZGI + dip;
  }
  b += CIZGI;
  b += "<div style=\"text-align:center\">Fiyatlarımıza KDV dâhildir.</div>"
       "<div style=\"text-align:center\">MALİ DEĞERİ YOKTUR — ödeme sırasında yasal fişiniz/faturanız "
       "verilecektir.</div>";
  return std::string("<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>") +
         (satis ? "Satış Fişi" : "Ön Hesap") +
         "</title></head><body style=\"font-family:'Courier New',monospace;width:280px;margin:0 auto;"
         "padding:12px;color:#000;background:#fff;font-size:12px\">" +
         b + "</body></html>";
}

bool printOnHesap(const FisGirdisi& g) {
  ui::yazdirPencerede(onHesapHtml(g));
  return true;
}

}  // namespace tabvela::data::mutfak
