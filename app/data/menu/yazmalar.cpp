/*
 * Writes menus, their screens and buttons, and timed events to the backend. New rows go through
 * ekle, field changes and deletions of a single row through guncelle, and publishing, duplicating,
 * importing and deleting a screen through backend procedures. The functions are coroutines and
 * take their arguments by value, because a reference could be gone once they resume after a wait.
 * Ids of new rows and of repeatable requests come from the caller, and an empty one throws before
 * anything is sent.
 */
#include "app/data/menu/yazmalar.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/base/uuid.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::menu {
namespace {

using json = nlohmann::json;
using sunucu::backend;

std::string simdiIso() { return hub::sunucuZamanMetni(base::simdiUtcMetin()); }
// Flags are stored as 1 and 0, and the readers in okumalar.cpp compare them with 1.
int64_t bayrak(bool b) { return b ? 1 : 0; }

// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
json yeniSatir(const std::string& id, const std::string& businessId) {
  json j = json::object();
  j["id"] = id;
  j["business_id"] = businessId;
  j["updated_at"] = simdiIso();
  return j;
}
// The start of each update, so `updated_at` moves even when no other field is set.
json degisiklik() {
  json j = json::object();
  j["updated_at"] = simdiIso();
  return j;
}
// Deleting keeps the row and marks it. The time is copied rather than taken again, so both columns
// hold exactly the same moment.
json silinme() {
  json j = degisiklik();
  j["deleted_at"] = j["updated_at"];
  return j;
}
json tekParametre(const char* ad, const std::string& deger) {
  json p = json::object();
  p[ad] = deger;
  return p;
}

// The row must already hold its id as a string, as yeniSatir makes it. That id is what the caller
// gets back once the insert has gone through.
ui::Soz<std::string> ekle(std::string tablo, json satir) {
  const std::string id = satir["id"].get<std::string>();
  co_await hub::yazVeYenile(backend().tablo(tablo).kayitEkle(satir.dump()));
  co_return id;
}

// An update by id that must touch its row: none touched (a refusal by
// row-level rules, or a row gone) throws the fixed message.
ui::Soz<> guncelle(std::string tablo, std::string id, json degerler) {
  auto q = backend().tablo(tablo);
  // Asking for the id of the changed row is what makes the check below possible: an update that
  // matches nothing comes back as an empty array, not as an error.
  q.guncelle(degerler.dump()).esit("id", id).sec("id").sonucuDondur();
  const json r = co_await hub::sorguSonucu(q);
  if (!r.is_array() || r.empty())
    throw hub::SunucuHatasi(sunucu::BackendHatasi{"", MENU_YETKISI_GEREKLI});
  // Reached only after a row was really changed, so a refused update does not set off a refresh.
  hub::veriDegisti();
}

// A field that is not set is left out of the JSON, so its column keeps its value. Sending it as
// null would clear the column instead.
json ekranDegerleri(const EkranDegisikligi& d) {
  json j = degisiklik();
  if (d.ad) j["ad"] = std::string(base::kirp(*d.ad));
  if (d.renk) j["renk"] = jsonBelki(*d.renk);
  if (d.arkaPlan) j["arka_plan"] = bayrak(*d.arkaPlan);
  if (d.yoneticiOnly) j["yonetici_only"] = bayrak(*d.yoneticiOnly);
  if (d.cokluSecim) j["coklu_secim"] = bayrak(*d.cokluSecim);
  if (d.sira) j["sira"] = *d.sira;
  return j;
}
json butonDegerleri(const ButonDegisikligi& d) {
  json j = degisiklik();
  if (d.ekranId) j["ekran_id"] = *d.ekranId;
  if (d.sira) j["sira"] = *d.sira;
  // Three outcomes: `ad` not set leaves the column alone, a text of blanks only stores null, and a
  // text such as "Demli" is stored. Null means the button has no name of its own.
  if (d.ad) j["ad"] = d.ad->has_value() && base::kirp(**d.ad).empty() ? json(nullptr) : jsonBelki(*d.ad);
  if (d.renk) j["renk"] = jsonBelki(*d.renk);
  if (d.arkaPlan) j["arka_plan"] = bayrak(*d.arkaPlan);
  if (d.yoneticiOnly) j["yonetici_only"] = bayrak(*d.yoneticiOnly);
  return j;
}

// Unlike the screen and button changes, this writes the event's full set of fields each time.
// Callers must pass the complete event, because a field left empty is stored as empty and does not
// keep its old value. `yapilandirma_id` is not among them; only addZamanliOlay writes it.
json olayDegerleri(const OlayAlanlari& a) {
  json j = degisiklik();
  j["ad"] = std::string(base::kirp(a.ad));
  j["menu_id"] = a.menuId;
  j["baslangic_tarih"] = a.baslangicTarih;
  j["bitis_tarih"] = a.bitisTarih && !a.bitisTarih->empty() ? json(*a.bitisTarih) : json(nullptr);
  j["tum_gun"] = bayrak(a.tumGun);
  // An all-day event keeps no times; a timed one stores them as "HH:MM:SS".
  j["baslangic_saat"] = !a.tumGun && a.baslangicSaat ? json(saatSakla(*a.baslangicSaat)) : json(nullptr);
  j["bitis_saat"] = !a.tumGun && a.bitisSaat ? json(saatSakla(*a.bitisSaat)) : json(nullptr);
  j["gunler"] = a.gunler;
  // The mask is kept only for "ozel". Switching to another choice of days clears it, so no old
  // mask stays in the row.
  j["gun_maskesi"] = a.gunler == "ozel" && a.gunMaskesi ? json(*a.gunMaskesi) : json(nullptr);
  j["aktif"] = bayrak(a.aktif);
  return j;
}

json iceParametreleri(const std::string& istek, const std::string& menuId, const std::vector<IceSatir>& satirlar,
                      bool degistir) {
  json a = json::array();
  for (const auto& s : satirlar) {
    json o = json::object();
    o["ana"] = s.anaEkran;
    o["alt"] = jsonBelki(s.altEkran);
    o["product_id"] = s.productId;
    o["ad"] = jsonBelki(s.ad);
    o["renk"] = jsonBelki(s.renk);
    // Sent as a JSON boolean, not through bayrak: this is an argument of the procedure, not a
    // column of a row.
    o["zemin"] = s.zemin;
    a.push_back(std::move(o));
  }
  json p = json::object();
  p["p_menu"] = menuId;
  p["p_satirlar"] = std::move(a);
  p["p_degistir"] = degistir;
  p["p_istek_id"] = istek;
  return p;
}

json cogaltParametreleri(const std::string& istek, const std::string& menuId, const std::string& ad) {
  json p = tekParametre("p_menu", menuId);
  p["p_istek_id"] = istek;
  p["p_ad"] = std::string(base::kirp(ad));
  return p;
}

std::string varsayilanMenuDegisikligi(const std::string& menuId) {
  json j = json::object();
  j["varsayilan_menu_id"] = menuId;
  return j.dump();
}

}  // namespace

// A new menu starts active and marked as having draft changes. The returned id is the one passed
// in.
ui::Soz<std::string> addPosMenu(std::string id, std::string businessId, std::string ad) {
  if (id.empty()) throw std::invalid_argument("menünün kimliği boş");
  json j = yeniSatir(id, businessId);
  j["ad"] = std::string(base::kirp(ad));
  j["aktif"] = 1;
  j["sira"] = 0;
  j["taslak_degisiklik"] = 1;
  co_return co_await ekle("menuler", std::move(j));
}

// An argument without a value leaves its column as it is, so a rename does not touch whether the
// menu is active.
ui::Soz<> updatePosMenu(std::string menuId, std::optional<std::string> ad, std::optional<bool> aktif) {
  json j = degisiklik();
  if (ad) j["ad"] = std::string(base::kirp(*ad));
  if (aktif) j["aktif"] = bayrak(*aktif);
  co_await guncelle("menuler", menuId, std::move(j));
}

ui::Soz<> deletePosMenu(std::string menuId) { co_await guncelle("menuler", menuId, silinme()); }

ui::Soz<> menuYayinla(std::string menuId) { co_await hub::rpcVeYenile("menu_yayinla", tekParametre("p_menu", menuId)); }

ui::Soz<std::string> menuCogalt(std::string istekId, std::string menuId, std::string ad) {
  if (istekId.empty()) throw std::invalid_argument("kopyanın istek kimliği boş");
  const json r = co_await hub::rpcVeYenile("menu_cogalt", cogaltParametreleri(istekId, menuId, ad));
  // The procedure answers with a bare string, not an object as the copy into another business
  // does. Anything else is reported as a failed duplicate.
  if (!r.is_string()) throw hub::SunucuHatasi(sunucu::BackendHatasi{"", "Çoğaltılamadı"});
  co_return r.get<std::string>();
}

// The default menu is a setting of the business, not a flag on the menu's row, so choosing another
// one needs no change to the old one. Readers are told only after the setting has been written.
ui::Soz<> setVarsayilanMenu(std::string businessId, std::string menuId) {
  co_await ayarYaz(businessId, varsayilanMenuDegisikligi(menuId), std::nullopt);
  hub::veriDegisti();
}

ui::Soz<std::string> addMenuEkran(std::string id, std::string businessId, EkranAlanlari e) {
  if (id.empty()) throw std::invalid_argument("ekranın kimliği boş");
  json j = yeniSatir(id, businessId);
  j["menu_id"] = e.menuId;
  j["parent_ekran_id"] = jsonBelki(e.parentEkranId);
  j["ad"] = std::string(base::kirp(e.ad));
  j["renk"] = jsonBelki(e.renk);
  j["arka_plan"] = bayrak(e.arkaPlan);
  j["yonetici_only"] = bayrak(e.yoneticiOnly);
  j["coklu_secim"] = bayrak(e.cokluSecim);
  j["sira"] = e.sira;
  co_return co_await ekle("menu_ekranlar", std::move(j));
}

ui::Soz<> updateMenuEkran(std::string ekranId, EkranDegisikligi d) {
  co_await guncelle("menu_ekranlar", ekranId, ekranDegerleri(d));
}

// Goes through a procedure, not through guncelle with silinme as the other deletions here do, so
// what is removed along with the screen is settled in the backend within one call.
ui::Soz<> deleteMenuEkran(std::string ekranId) {
  co_await hub::rpcVeYenile("menu_ekran_sil", tekParametre("p_ekran", ekranId));
}

ui::Soz<std::string> addMenuButon(std::string id, std::string businessId, ButonAlanlari b) {
  if (id.empty()) throw std::invalid_argument("butonun kimliği boş");
  json j = yeniSatir(id, businessId);
  j["ekran_id"] = b.ekranId;
  j["tip"] = b.tip.empty() ? "urun" : b.tip;
  j["product_id"] = jsonBelki(b.productId);
  j["alt_ekran_id"] = jsonBelki(b.altEkranId);
  j["indirim_id"] = jsonBelki(b.indirimId);
  j["talimat_id"] = jsonBelki(b.talimatId);
  j["profil_id"] = jsonBelki(b.profilId);
  j["transfer_id"] = jsonBelki(b.transferId);
  j["web_url"] = jsonBelki(b.webUrl);
  // Trimmed before storing, and null when nothing is left: "  Demli " becomes "Demli" and "   "
  // becomes null.
  j["ad"] = b.ad && !base::kirp(*b.ad).empty() ? json(std::string(base::kirp(*b.ad))) : json(nullptr);
  j["renk"] = jsonBelki(b.renk);
  j["arka_plan"] = bayrak(b.arkaPlan);
  j["yonetici_only"] = bayrak(b.yoneticiOnly);
  j["sira"] = b.sira;
  co_return co_await ekle("menu_butonlar", std::move(j));
}

ui::Soz<> updateMenuButon(std::string butonId, ButonDegisikligi d) {
  co_await guncelle("menu_butonlar", butonId, butonDegerleri(d));
}

ui::Soz<> deleteMenuButon(std::string butonId) { co_await guncelle("menu_butonlar", butonId, silinme()); }

// Expects the valid rows of an IcePlani. The row limit is not checked here, so callers look at
// `cokFazla` first. An answer that is not an integer is returned as 0, so 0 does not prove that
// nothing was added.
ui::Soz<int64_t> menuIceAktar(std::string istekId, std::string menuId, std::vector<IceSatir> satirlar, bool degistir) {
  if (istekId.empty()) throw std::invalid_argument("içe aktarımın istek kimliği boş");
  const json r = co_await hub::rpcVeYenile("menu_ice_aktar", iceParametreleri(istekId, menuId, satirlar, degistir));
  co_return r.is_number_integer() ? r.get<int64_t>() : 0;
}

// Expects "H:MM" or "HH:MM" and does not check it. "9:30" has four characters and gets a leading
// zero, giving "09:30:00"; "09:30:45" is cut to five characters and also gives "09:30:00". The
// fixed width matters because events are ordered by this column, and as text "9:30" would sort
// after "10:00".
std::string saatSakla(std::string_view yazilan) {
  const auto t = base::kirp(yazilan);
  const std::string s = t.size() == 4 ? "0" + std::string(t) : std::string(t);
  return s.substr(0, 5) + ":00";
}

ui::Soz<std::string> addZamanliOlay(std::string id, std::string businessId, OlayAlanlari a) {
  if (id.empty()) throw std::invalid_argument("olayın kimliği boş");
  json j = olayDegerleri(a);
  // olayDegerleri has already set the fields and `updated_at`, so only the identity is added to it
  // here.
  const json kimlik = yeniSatir(id, businessId);
  j["id"] = kimlik["id"];
  j["business_id"] = businessId;
  j["yapilandirma_id"] = jsonBelki(a.yapilandirmaId);
  co_return co_await ekle("zamanli_olaylar", std::move(j));
}

// The configuration link of the event is not sent, so it stays as it was when the event was added.
ui::Soz<> updateZamanliOlay(std::string olayId, OlayAlanlari a) {
  co_await guncelle("zamanli_olaylar", olayId, olayDegerleri(a));
}

ui::Soz<> deleteZamanliOlay(std::string olayId) { co_await guncelle("zamanli_olaylar", olayId, silinme()); }

}  // namespace tabvela::data::menu
