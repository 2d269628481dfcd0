#include "app/host/mesaj.h"

#include <nlohmann/json.hpp>

#include "app/ui/acilis_izi.h"
#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"
#include "app/ui/sayfa.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/yama.h"

namespace tabvela::host {
namespace {

using nlohmann::json;

std::string metin(const json& j, const char* ad) {
  auto it = j.find(ad);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
double sayi(const json& j, const char* ad) {
  auto it = j.find(ad);
  return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}
bool mantik(const json& j, const char* ad, bool v = false) {
  auto it = j.find(ad);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : v;
}

ui::Ortam ortamOku(const json& j, ui::Ortam o) {
  if (!j.is_object()) return o;
  if (j.contains("genislik")) o.genislik = int(sayi(j, "genislik"));
  if (j.contains("yukseklik")) o.yukseklik = int(sayi(j, "yukseklik"));
  o.gorunur = mantik(j, "gorunur", o.gorunur);
  o.cevrimici = mantik(j, "cevrimici", o.cevrimici);
  o.koyuTercih = mantik(j, "koyuTercih", o.koyuTercih);
  if (j.contains("pikselOrani") && sayi(j, "pikselOrani") > 0) o.pikselOrani = sayi(j, "pikselOrani");
  if (j.contains("ua")) o.ua = metin(j, "ua");
  return o;
}

ui::Olay olayOku(const json& j, std::vector<ui::SecilenDosya> dosyalar) {
  ui::Olay o;
  o.tur = metin(j, "tur");
  o.deger = metin(j, "deger");
  o.isaretli = mantik(j, "isaretli");
  o.tus = metin(j, "tus");
  o.ctrl = mantik(j, "ctrl");
  o.shift = mantik(j, "shift");
  o.alt = mantik(j, "alt");
  o.meta = mantik(j, "meta");
  o.asama = metin(j, "asama");
  o.dx = sayi(j, "dx");
  o.dy = sayi(j, "dy");
  o.surukledi = mantik(j, "surukledi");
  o.genislik = sayi(j, "genislik");
  o.yukseklik = sayi(j, "yukseklik");
  o.x = sayi(j, "x");
  o.y = sayi(j, "y");
  o.sayi = int(sayi(j, "sayi"));
  if (auto it = j.find("form"); it != j.end() && it->is_array())
    for (const auto& p : *it)
      if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string())
        o.form.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
  o.dosyalar = std::move(dosyalar);
  return o;
}

double sonOlay = 0;
OlayKapisi kapi;

}  // namespace

double sonIslenenOlay() { return sonOlay; }
ui::YamaYapici& cizimYamasi() {
  static ui::YamaYapici y;
  return y;
}
void olayKapisiAyarla(OlayKapisi k) { kapi = std::move(k); }

bool mesajIsle(ui::Kok& kok, std::string_view metinJson, const KokYapici& kokYap,
               std::vector<ui::SecilenDosya> dosyalar) {
  json j = json::parse(metinJson, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    ui::konsolaYaz("[web] okunamayan ileti");
    return false;
  }
  if (auto v = j.find("v"); v == j.end() || !v->is_number_integer() || v->get<int>() != PROTOKOL_SURUMU) {
    ui::konsolaYaz("[web] ileti sürümü uyuşmuyor; sayfa ile uygulama farklı derlemelerden");
    return false;
  }
  const std::string tip = metin(j, "tip");
  if (tip == "baslat") {
    std::map<std::string, std::string> depo;
    if (auto d = j.find("depo"); d != j.end() && d->is_object())
      for (auto it = d->begin(); it != d->end(); ++it)
        if (it->is_string()) depo[it.key()] = it->get<std::string>();
    ui::depoYukle(std::move(depo));
    Acilis a{.adres = metin(j, "adres"), .sira = int(sayi(j, "sira")), .ortam = {}};
    if (a.adres.empty()) a.adres = "/";
    a.ortam = ortamOku(j.value("ortam", json::object()), {});
    a.parca = metin(j, "parca");
    if (metin(j, "hedef") == "panel") a.hedef = "panel";  // anything else starts the till
    ui::acilisIzi("baslat");
    kok.bagla(kokYap(a), a.ortam);
    ui::acilisIzi("baglandi");
    return true;
  }
  if (tip == "olay") {
    sonOlay = sayi(j, "n");
    const std::string h = metin(j, "h");
    ui::Olay o = olayOku(j, std::move(dosyalar));
    // The page render the element was in (older pages send none: the latest).
    const double r = sayi(j, "r");
    o.cizim = r > 0 ? std::uint64_t(r) : 0;
    if (!kapi) kok.olay(h, o);
    else if (!kapi(h, o, [&] { kok.olay(h, o); })) ui::konsolaYaz("[web] yazımı süren düğmeye ikinci basış yok sayıldı");
    return true;
  }
  if (tip == "tam") {
    // The page could not apply a patch: it gets the whole render again.
    cizimYamasi().unut();
    kok.yenidenGonder();
    return true;
  }
  if (tip == "ortam") {
    kok.ortamAyarla(ortamOku(j.value("ortam", json::object()), kok.ortam()));
    return true;
  }
  if (tip == "gecmis") {
    if (auto* y = ui::yonlendirici()) y->gecmisDegisti(metin(j, "adres"), int(sayi(j, "sira")));
    kok.turSonu();
    return true;
  }
  if (tip == "yanit") {
    ui::Yanit y;
    y.tamam = mantik(j, "tamam", true);
    if (auto a = j.find("alanlar"); a != j.end() && a->is_object())
      for (auto it = a->begin(); it != a->end(); ++it)
        y.alanlar.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    ui::sayfaYaniti(std::uint64_t(sayi(j, "no")), y);
    kok.turSonu();
    return true;
  }
  ui::konsolaYaz("[web] bilinmeyen ileti türü: " + tip);
  return false;
}

std::string istekJson(const ui::SayfaIstegi& i) {
  json a = json::object();
  for (const auto& [k, v] : i.alanlar) a[k] = v;
  return json{{"v", PROTOKOL_SURUMU}, {"tip", "hizmet"}, {"ad", i.ad}, {"no", i.no}, {"alanlar", a}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

}  // namespace tabvela::host
