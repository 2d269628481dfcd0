/*
 * Checks, trims and writes a business's defined discounts, and makes their codes and QR file
 * names. The editor's fields pass through alanlar, which cleans them with kirpilmis and builds the
 * JSON columns shared by add and update. The writes do not call indirimHatalari, so a caller has
 * to ask it before saving. Switching on or off, deleting and restoring go through guncelle with a
 * single column, so they send none of the editor's fields.
 */
#include "app/data/satis_kurallari/indirimler.h"

#include <stdexcept>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::satis_kurallari {

using json = nlohmann::json;

namespace {
void sistemRastgele(unsigned char* b, size_t n) {
  // getentropy gives at most 256 bytes a call: the OS's natively,
  // crypto.getRandomValues in the wasm build.
  while (n > 0) {
    // A request for 600 bytes is filled as 256, 256 and 88.
    const size_t parca = n < 256 ? n : 256;
    // If a failure were ignored, the buffer could keep its zeros; byte 0 picks '2', so the code
    // would come out as ten 2s.
    if (getentropy(b, parca) != 0) throw std::runtime_error("rastgele sayı kaynağı yok");
    b += parca;
    n -= parca;
  }
}
}  // namespace

std::string rastgeleKod(size_t uzunluk, const RastgeleKaynak& kaynak) {
  std::string o;
  std::vector<unsigned char> tampon(2 * uzunluk);
  while (o.size() < uzunluk) {
    if (kaynak) kaynak(tampon.data(), tampon.size());
    else sistemRastgele(tampon.data(), tampon.size());
    for (unsigned char b : tampon) {
      if (o.size() == uzunluk) break;
      if (b >= KOD_REDDI) continue;
      // Byte 100 gives 100 mod 31 = 7, the character '9'.
      o += KOD_ALFABESI[b % KOD_ALFABESI.size()];
    }
  }
  return o;
}

std::string yeniIndirimKodu(const RastgeleKaynak& kaynak) { return "IND-" + rastgeleKod(10, kaynak); }

IndirimHatalari indirimHatalari(const IndirimAlanlari& a) {
  IndirimHatalari h;
  if (base::kirp(a.ad).empty()) h.ad = "İndirim adı gerekli.";
  // Any kind other than 'tutar' is held to the percent range, matching kirpilmis, which writes
  // such a kind as 'yuzde'.
  if (a.tip == "tutar") {
    if (a.deger <= 0) h.deger = "Tutar 0 olamaz.";
  } else if (a.deger < 1 || a.deger > 100) {
    h.deger = "1–100 arası bir oran gir.";
  }
  return h;
}

IndirimAlanlari kirpilmis(IndirimAlanlari a) {
  auto belki = [](const std::optional<std::string>& s) -> std::optional<std::string> {
    if (!s) return std::nullopt;
    std::string k(base::kirp(*s));
    if (k.empty()) return std::nullopt;
    return k;
  };
  a.ad = std::string(base::kirp(a.ad));
  a.tip = a.tip == "tutar" ? "tutar" : "yuzde";
  a.grup = belki(a.grup);
  a.kod = belki(a.kod);
  return a;
}

std::string qrDosyaAdi(std::string_view ad) {
  std::string k(base::kirp(ad));
  if (k.empty()) k = "kod";
  std::string o;
  bool bosluk = false;
  for (char ch : k) {
    if (ch == ' ' || ch == '\t') {
      bosluk = true;
      continue;
    }
    // The dash waits for the next character that is not blank, so "Yaz  sonu" with two spaces gets
    // one dash: "Yaz-sonu".
    if (bosluk) o += '-';
    bosluk = false;
    o += ch;
  }
  return "indirim-qr-" + o + ".png";
}

namespace {
json alanlar(const IndirimAlanlari& g) {
  const IndirimAlanlari a = kirpilmis(g);
  return {{"ad", a.ad},
          {"tip", a.tip},
          {"deger", a.deger},
          {"ozel_tutar", a.ozelTutar ? 1 : 0},
          {"grup", jsonBelki(a.grup)},
          {"kod", jsonBelki(a.kod)},
          {"qr_ile", a.qrIle ? 1 : 0},
          {"vergisiz", a.vergisiz ? 1 : 0},
          {"fise_yaz", a.fiseYaz ? 1 : 0},
          {"zayi_isaretler", a.zayiIsaretler ? 1 : 0}};
}
// Both parameters are taken by value: the coroutine keeps its own copies while it waits, where a
// reference to the caller's string could dangle.
ui::Soz<> guncelle(std::string id, json d) {
  co_await hub::yazVeYenile(sunucu::backend().tablo("tanimli_indirimler").guncelle(d.dump()).esit("id", id));
}
}  // namespace

ui::Soz<std::string> addTanimliIndirim(std::string id, std::string businessId, IndirimAlanlari a) {
  if (id.empty()) throw std::invalid_argument("indirimin kimliği boş");
  json satir = alanlar(a);
  satir["id"] = id;
  satir["business_id"] = businessId;
  satir["sira"] = 0;
  satir["aktif"] = 1;
  auto q = sunucu::backend().tablo("tanimli_indirimler");
  q.upsert(satir.dump(), true);
  co_await hub::yazVeYenile(q);
  co_return id;
}

ui::Soz<> updateTanimliIndirim(std::string id, IndirimAlanlari a) { return guncelle(std::move(id), alanlar(a)); }

ui::Soz<> toggleTanimliIndirimAktif(std::string id, bool simdikiAktif) {
  // Writes the opposite of the state passed in without reading the row, so repeating the call with
  // the same argument does not flip it back.
  return guncelle(std::move(id), {{"aktif", simdikiAktif ? 0 : 1}});
}

ui::Soz<> setIndirimMuhasebeGruplari(std::string businessId, std::string indirimId, std::vector<std::string> grupIdleri) {
  co_await hub::rpcVeYenile("set_indirim_muhasebe_gruplari",
                            {{"p_business_id", businessId}, {"p_indirim_id", indirimId}, {"p_grup_ids", grupIdleri}});
}

ui::Soz<> softDeleteTanimliIndirim(std::string id) {
  // The row stays and only gets a deletion time, so restoring needs no more than setting the
  // column back to null.
  return guncelle(std::move(id), {{"deleted_at", hub::sunucuZamanMetni(simdiUtc())}});
}

ui::Soz<> restoreTanimliIndirim(std::string id) { return guncelle(std::move(id), {{"deleted_at", nullptr}}); }

}  // namespace tabvela::data::satis_kurallari
