/*
 * Counts what a copy of a menu into another business would carry, words those counts for the user,
 * and runs the copy itself. The preview works only on lists already loaded: it picks the screens
 * that go along, then sorts their buttons into matched, skipped and not carried. The real copy is
 * one backend procedure, whose answer is read into the same KopyaSayilari, so kopyalandiMetni can
 * word the backend's counts. The preview and the procedure are separate, so a change of the
 * matching rule here does not change what is copied.
 */
#include "app/data/menu/menu_kopya.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::menu {
namespace {

using json = nlohmann::json;

// Both sides of a comparison must go through this, so that " S-1" and "s-1" give the same key.
std::string anahtar(std::string_view s) { return base::trKucuk(base::kirp(s)); }

// A count that is missing or not a JSON integer reads as 0, so it does not fail a copy that has
// already been made.
int sayi(const json& j, const char* k) { return j.contains(k) && j[k].is_number_integer() ? j[k].get<int>() : 0; }

json kopyaParametreleri(const std::string& istek, const std::string& menuId, const std::string& hedef) {
  json p = json::object();
  p["p_istek_id"] = istek;
  p["p_menu"] = menuId;
  p["p_hedef"] = hedef;
  return p;
}

}  // namespace

KopyaSayilari kopyaOnizlemesi(const std::string& menuId, const std::vector<MenuEkrani>& ekranlar,
                              const std::vector<MenuButonu>& butonlar, const std::vector<CsvUrun>& kaynak,
                              const std::vector<CsvUrun>& hedef) {
  // The maps point into `hedef` and are used only during this call. When two target products share
  // a key, emplace keeps the first, which is enough because only the presence of a key is asked.
  std::map<std::string, const CsvUrun*> skuIle, adIle;
  for (const auto& u : hedef) {
    if (!u.aktif || u.tekBasinaSatilmaz) continue;
    if (u.sku && !anahtar(*u.sku).empty()) skuIle.emplace(anahtar(*u.sku), &u);
    adIle.emplace(anahtar(u.ad), &u);
  }
  // A SKU that finds nothing is not final: the name is tried next. A product without a SKU, or
  // with a blank one, goes by name alone.
  const auto bulunur = [&](const CsvUrun& u) {
    if (u.sku && !anahtar(*u.sku).empty() && skuIle.count(anahtar(*u.sku))) return true;
    return adIle.count(anahtar(u.ad)) > 0;
  };
  std::vector<std::string> kopyalanan;
  for (const auto& e : ekranlar)
    if ((e.menuId.empty() || e.menuId == menuId) && !e.parentEkranId) kopyalanan.push_back(e.id);
  // Marks where the main screens end. The loop below appends to the same vector but searches only
  // this first part, so a sub-screen is taken only if its parent is a main screen of this menu,
  // whatever the order of the input.
  const std::size_t ana = kopyalanan.size();
  for (const auto& e : ekranlar)
    if ((e.menuId.empty() || e.menuId == menuId) && e.parentEkranId &&
        std::find(kopyalanan.begin(), kopyalanan.begin() + static_cast<long>(ana), *e.parentEkranId) != kopyalanan.begin() + static_cast<long>(ana))
      kopyalanan.push_back(e.id);
  KopyaSayilari k;
  k.ekran = static_cast<int>(kopyalanan.size());
  for (const auto& b : butonlar) {
    // Buttons on screens that stay behind are not counted at all, not even as skipped.
    if (std::find(kopyalanan.begin(), kopyalanan.end(), b.ekranId) == kopyalanan.end()) continue;
    if (b.tip == "alt_ekran") continue;
    if (b.tip != "urun") {
      ++k.islem;
      continue;
    }
    // A button whose product is missing from the source list counts as skipped too, as does one
    // without a product.
    const auto u = std::find_if(kaynak.begin(), kaynak.end(), [&](const CsvUrun& x) { return b.productId == x.id; });
    if (u != kaynak.end() && bulunur(*u)) ++k.urun;
    else ++k.atlanan;
  }
  return k;
}

std::string kopyaOnizlemeMetni(const KopyaSayilari& k) {
  std::string o = std::to_string(k.ekran) + " ekran · " + std::to_string(k.urun) + " ürün butonu eşleşti";
  if (k.atlanan > 0) o += " · " + std::to_string(k.atlanan) + " ürün hedefte YOK (atlanacak)";
  if (k.islem > 0) o += " · " + std::to_string(k.islem) + " işlem butonu taşınmayacak";
  return o;
}

std::string kopyalandiMetni(const std::string& ad, const KopyaSayilari& k) {
  std::string o = "\"" + ad + "\" hedef işletmeye kopyalandı.";
  if (k.atlanan > 0) o += " " + std::to_string(k.atlanan) + " ürün butonu hedefte bulunamadığı için atlandı.";
  if (k.islem > 0)
    o += " " + std::to_string(k.islem) + " işlem butonu (indirim/talimat/profil) taşınmadı — bunlar işletmeye özgüdür.";
  return o + " Menü hedefte YAYINLANMAMIŞ olarak başlar.";
}

// The business id is part of the query's name, so the products of two businesses are not mixed up
// under one name. The lambda holds its own copy of the id because it may run after this call has
// returned.
SorguSonucu useIsletmeUrunleri(ui::Ctx& c, const std::string& isletme) {
  return cevrimici::ikizSorgu(
      c, [isletme] { return cevrimici::tablodanOku({"products", "id, ad, sku, aktif=1, tek_basina_satilmaz=0", "ad"}, isletme); },
      "isletme-urunleri/" + isletme);
}

ui::Soz<KopyaSonucu> menuIsletmeyeKopyala(std::string istekId, std::string menuId, std::string hedefIsletme) {
  if (istekId.empty()) throw std::invalid_argument("kopyanın istek kimliği boş");
  const json r = co_await hub::rpcVeYenile("menu_isletmeye_kopyala", kopyaParametreleri(istekId, menuId, hedefIsletme));
  // Only the new menu's id is required; without it the caller could not tell which menu was made,
  // so the answer is treated as a failure.
  if (!r.is_object() || !r.contains("menu_id") || !r["menu_id"].is_string())
    throw hub::SunucuHatasi(sunucu::BackendHatasi{"", "Kopyalanamadı"});
  KopyaSonucu s;
  s.menuId = r["menu_id"].get<std::string>();
  s.sayilar = {sayi(r, "ekran"), sayi(r, "urun"), sayi(r, "atlanan"), sayi(r, "islem")};
  co_return s;
}

}  // namespace tabvela::data::menu
