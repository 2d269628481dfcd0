/*
 * Builds the JSON bodies for products and the rows tied to them, and sends them to the backend,
 * mostly through hub::yazVeYenile. Functions that link several rows first compare the request with
 * the existing rows handed in by the caller, so a stale list leads to wrong additions. Row ids
 * come from the caller or are derived from an attempt id, which makes a repeated save name the
 * same rows. Recipe rows are really deleted, while menu buttons, list prices and links are removed
 * by an update that marks them.
 */
#include "app/data/katalog/urun_yazmalari.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/base/uuid.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/urun_kurallari.h"
#include "app/data/katalog/yapi_kurallari.h"
#include "app/data/katalog/yazma_ortak.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/konsol.h"

namespace tabvela::data::katalog {
using namespace yazma;
namespace {

using json = nlohmann::json;
using sunucu::backend;

// urunGorselUrl spells the same bucket name in the public address, so the two have to change
// together.
constexpr const char* KOVA = "urun-gorsel";

// A flag as the backend stores it.
int64_t bayrak(const json& a, const char* k, bool varsayilan) {
  // Missing and null take the default, and so does a value that is neither boolean nor number. Any
  // non-zero number counts as 1.
  if (!a.contains(k) || a[k].is_null()) return varsayilan ? 1 : 0;
  if (a[k].is_boolean()) return a[k].get<bool>() ? 1 : 0;
  if (a[k].is_number()) return a[k].get<double>() != 0 ? 1 : 0;
  return varsayilan ? 1 : 0;
}
int64_t kdv(const json& a) {
  // A missing, non-numeric or zero rate all end as 10, so 0 is never stored through this helper.
  const int64_t v = a.contains("kdv_orani") && a["kdv_orani"].is_number() ? a["kdv_orani"].get<int64_t>() : 0;
  return v == 0 ? 10 : v;
}

// Used twice: booleans under these names are turned into 0/1, and a new product gets 0 for those
// it lacks. A flag column left out here would get neither.
const char* const BAYRAKLAR[] = {"stok_takip", "alkollu", "stok_satis_dusmez", "tek_basina_satilmaz",
                                 "combo_stok_sayac", "servis_sirasi_devam", "indirim_edilebilir", "ikram_edilebilir",
                                 "ad_degistirilebilir", "kisi_sayisina_bagli", "once_ara_toplam", "uretim_tek_satir",
                                 "damga_kazandirir", "tukendi"};
bool bayrakMi(const std::string& k) {
  return std::any_of(std::begin(BAYRAKLAR), std::end(BAYRAKLAR), [&](const char* b) { return k == b; });
}
// Flags given as booleans go to the backend's 0/1.
json bayraklariCevir(json a) {
  // Works on its own copy, so the caller's object is unchanged. Numbers and nulls pass through as
  // they are.
  for (auto it = a.begin(); it != a.end(); ++it)
    if (bayrakMi(it.key()) && it->is_boolean()) *it = it->get<bool>() ? 1 : 0;
  return a;
}

}  // namespace

// Starts from the caller's fields and fills the gaps, so a new product can be created from very
// few fields, as hizliAlanlar does.
json yeniUrunSatiri(const std::string& id, const std::string& businessId, const json& alanlar) {
  json r = bayraklariCevir(alanlar);
  // Set after the copy, so an id or business among the fields can't override the arguments.
  r["id"] = id;
  r["business_id"] = businessId;
  if (!r.contains("tip") || r["tip"].is_null()) r["tip"] = "urun";
  r["aktif"] = 1;
  r["kdv_orani"] = kdv(alanlar);
  if (!r.contains("birim") || r["birim"].is_null()) r["birim"] = "adet";
  if (!r.contains("fiyat_tipi") || r["fiyat_tipi"].is_null()) r["fiyat_tipi"] = "sabit";
  // These three default to on and have to be set before the loop below, which would fill them with
  // 0 when missing.
  r["uretim_tek_satir"] = bayrak(alanlar, "uretim_tek_satir", true);
  r["indirim_edilebilir"] = bayrak(alanlar, "indirim_edilebilir", true);
  r["ikram_edilebilir"] = bayrak(alanlar, "ikram_edilebilir", true);
  for (const char* b : BAYRAKLAR)
    if (!r.contains(b) || r[b].is_null()) r[b] = 0;
  if (!r.contains("fiyat") || r["fiyat"].is_null()) r["fiyat"] = 0;
  // The string test comes first because reading a missing key of a const object is not allowed.
  // value() supplies a null in that case.
  const bool yok = alanlar.value("prep_station", json()).is_string() && alanlar["prep_station"] == "yok";
  // Derived from the station and written over anything the caller sent, so the two columns can't
  // disagree.
  r["hazirlik_gerekmez"] = yok ? 1 : 0;
  return r;
}

// Expects the complete form, not a partial change: several columns missing from the input are
// cleared or reset. importUrunPatch is the one for partial changes.
json urunGuncellemesi(const json& alanlar) {
  json r = bayraklariCevir(alanlar);
  // Keeps a patch from changing the row's id or moving it to another business.
  r.erase("id");
  r.erase("business_id");
  r.erase("aktif");  // only the archive procedures change it
  // A missing key here means the field was emptied, so null is sent. The price then becomes 0 in
  // the next step.
  for (const char* k : {"ad", "fiyat", "prep_station", "category_id", "kritik_stok"})
    if (!r.contains(k)) r[k] = nullptr;
  if (r["fiyat"].is_null()) r["fiyat"] = 0;
  r["kdv_orani"] = kdv(alanlar);
  if (!r.contains("birim") || r["birim"].is_null()) r["birim"] = "adet";
  // These two are reset to 0 when missing. Other flags that are absent keep their stored value.
  r["stok_takip"] = bayrak(alanlar, "stok_takip", false);
  r["alkollu"] = bayrak(alanlar, "alkollu", false);
  const bool yok = r["prep_station"].is_string() && r["prep_station"] == "yok";
  r["hazirlik_gerekmez"] = yok ? 1 : 0;
  // An empty group is left out of the update, so the stored group stays instead of being blanked.
  if (r.contains("muhasebe_grup_id") && (!r["muhasebe_grup_id"].is_string() || r["muhasebe_grup_id"] == ""))
    r.erase("muhasebe_grup_id");
  return r;
}

ui::Soz<std::string> addProduct(std::string id, std::string businessId, json alanlar) {
  // The id has to come from the caller: one made here would differ on each try and a retry could
  // add a second product.
  if (id.empty()) throw std::invalid_argument("ürünün kimliği boş");
  const std::string govde = dokum(yeniUrunSatiri(id, businessId, alanlar));
  co_await hub::yazVeYenile(backend().tablo("products").kayitEkle(govde));
  co_return id;
}

ui::Soz<> updateProduct(std::string id, json alanlar) {
  const std::string govde = dokum(urunGuncellemesi(alanlar));
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

namespace {
std::string tukenmeDegisikligi(bool tukendi, std::optional<std::string> bitis) {
  json o = json::object();
  // Both columns are always written together, so reopening a product also clears the old end time.
  o["tukendi"] = tukendi ? 1 : 0;
  o["tukendi_bitis"] = bitis ? json(*bitis) : json(nullptr);
  return o.dump();
}
}  // namespace

ui::Soz<> snoozeUrun(std::string id, std::optional<double> saat) {
  std::optional<std::string> bitis;
  // Hours become milliseconds and may be fractional: 1.5 gives 5,400,000. Without hours the end
  // stays null and the product is sold out with no set end.
  if (saat) bitis = hub::sunucuZamanMetni(base::dateUtcMetin(base::simdi() + static_cast<int64_t>(*saat * 3'600'000)));
  const std::string govde = tukenmeDegisikligi(true, bitis);
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

ui::Soz<> acUrun(std::string id) {
  const std::string govde = tukenmeDegisikligi(false, std::nullopt);
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

// Sends its one column directly. Going through urunGuncellemesi would clear the columns missing
// from the body.
ui::Soz<> setProductDamga(std::string id, bool damga) {
  const std::string govde = dokum(tek("damga_kazandirir", damga ? 1 : 0));
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

ui::Soz<> setUrunMaliyet(std::string id, std::optional<int64_t> maliyet) {
  // None is stored as null, not 0, so an unknown cost stays distinct from a free one.
  // receteMaliyeti counts such ingredients as missing.
  const std::string govde = dokum(tek("maliyet", maliyet ? json(*maliyet) : json(nullptr)));
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

namespace {
std::string gorunumDegisikligi(const std::optional<std::string>& a, const std::optional<std::string>& al,
                               std::optional<double> y) {
  // All three columns are in the body each time, so a caller changing one must pass the current
  // values of the other two.
  json o = json::object();
  o["aciklama"] = a ? json(*a) : json(nullptr);
  o["alerjen_not"] = al ? json(*al) : json(nullptr);
  o["alkol_yuzde"] = y ? json(*y) : json(nullptr);
  return o.dump();
}
}  // namespace

ui::Soz<> setUrunGorunum(std::string id, std::optional<std::string> aciklama, std::optional<std::string> alerjenler,
                         std::optional<double> alkolYuzde) {
  const std::string govde = gorunumDegisikligi(aciklama, alerjenler, alkolYuzde);
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

// The key at the end joins business and product, so each pair is a query of its own. The lambdas
// capture copies, which keeps them valid after this call returns.
SorguSonucu useUrunGorunum(ui::Ctx& c, const std::string& id) {
  const std::string isletme = useIsletmeId(c);
  return cevrimici::ikizSorgu(
      c,
      [isletme, id] {
        // A column not named in this list does not reach the reader, so a new product field has to
        // be added here too.
        return cevrimici::tablodanOku({"products",
                                       "id, ad, fiyat, prep_station, tip, category_id, kdv_orani, birim, tukendi, tukendi_bitis,"
                                       " stok_takip, pos_ad, uretim_ad, barkod, sku, fiyat_tipi, servis_sira, tek_basina_satilmaz,"
                                       " muhasebe_grup_id, kisi_sayisina_bagli, indirim_edilebilir, ikram_edilebilir,"
                                       " ad_degistirilebilir, combo_stok_sayac, pos_renk, servis_sirasi_devam, once_ara_toplam,"
                                       " aktif, gorsel_path, damga_kazandirir, uretim_tek_satir, stok_satis_dusmez, kritik_stok,"
                                       " alkollu, hazirlik_gerekmez, aciklama, alerjen_not, alkol_yuzde"},
                                      isletme,
                                      [id](sunucu::TabloSorgusu& q) { q.esit("id", id); });
      },
      isletme + "/" + id);
}

namespace {
std::string receteSatiri(const std::string& id, const std::string& b, const std::string& p, const std::string& m,
                        double miktar, int64_t sira) {
  // The ingredient is itself a product, so the row holds two product ids: the one being made and
  // the one used up.
  return yeniSatir(id, b, {{"product_id", p}, {"malzeme_product_id", m}, {"miktar", miktar}, {"sira", sira}}).dump();
}
std::string receteDegisikligi(double miktar, int64_t sira) {
  json o = json::object();
  o["miktar"] = miktar;
  o["sira"] = sira;
  return o.dump();
}
std::string kalemSatiri(const std::string& id, const std::string& b, const std::string& l, const std::string& p,
                       int64_t f) {
  return yeniSatir(id, b, {{"liste_id", l}, {"product_id", p}, {"fiyat", f}}).dump();
}
}  // namespace

// Takes the quantity as a number already read and the order already assigned, which is what
// recetePlani puts in `yaz`.
ui::Soz<> addRecete(std::string id, std::string businessId, std::string productId, std::string malzemeId, double miktar,
                    int64_t sira) {
  const std::string govde = receteSatiri(id, businessId, productId, malzemeId, miktar, sira);
  co_await hub::yazVeYenile(backend().tablo("urun_recete").kayitEkle(govde));
}
// Only quantity and order are sent. The ingredient of a stored row stays as it is.
ui::Soz<> updateRecete(std::string id, double miktar, int64_t sira) {
  const std::string govde = receteDegisikligi(miktar, sira);
  co_await hub::yazVeYenile(backend().tablo("urun_recete").guncelle(govde).esit("id", id));
}
// A real delete, unlike the list prices below, so no marked row remains.
ui::Soz<> deleteRecete(std::string id) { co_await hub::yazVeYenile(backend().tablo("urun_recete").sil().esit("id", id)); }

ui::Soz<> addFiyatListeKalem(std::string id, std::string businessId, std::string listeId, std::string productId,
                             int64_t fiyat) {
  const std::string govde = kalemSatiri(id, businessId, listeId, productId, fiyat);
  co_await hub::yazVeYenile(backend().tablo("fiyat_listesi_kalem").kayitEkle(govde));
}
ui::Soz<> updateFiyatListeKalem(std::string id, int64_t fiyat) {
  const std::string govde = dokum(tek("fiyat", fiyat));
  co_await hub::yazVeYenile(backend().tablo("fiyat_listesi_kalem").guncelle(govde).esit("id", id));
}
ui::Soz<> deleteFiyatListeKalem(std::string id) {
  // The row stays in the table with a deletion mark, so readers have to filter on deleted_at.
  const std::string govde = silindi();
  co_await hub::yazVeYenile(backend().tablo("fiyat_listesi_kalem").guncelle(govde).esit("id", id));
}

ui::Soz<std::string> urunGorselYukle(std::string businessId, std::string productId, std::string bayt, std::string tur) {
  // Only "image/png" keeps its type. Any other type is stored under .jpg as image/jpeg, with the
  // bytes passed on unchanged.
  const bool png = tur == "image/png";
  const std::string yol = businessId + "/" + productId + (png ? ".png" : ".jpg");
  const sunucu::Cevap c = co_await backend().dosyaYukle(KOVA, yol, std::move(bayt), png ? tur : "image/jpeg", true);
  // Checked before the column is written, so gorsel_path never points to an image whose upload
  // failed. The path is the same for a replacement of the same type, which is why image addresses
  // can carry a version.
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  const std::string govde = dokum(tek("gorsel_path", yol));
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", productId));
  co_return yol;
}

ui::Soz<> urunGorselSil(std::string businessId, std::string productId, std::optional<std::string> yol) {
  // Only an object of this product's own: a stored path names nothing else.
  const std::string kendi = businessId + "/" + productId;
  // A missing path, or one of another product, falls back to the .jpg name: for product p of
  // business b, a stored "b/q.jpg" leads to "b/p.jpg".
  const std::string hedef = yol && (*yol == kendi + ".png" || *yol == kendi + ".jpg") ? *yol : kendi + ".jpg";
  const sunucu::Cevap c = co_await backend().dosyaSil(KOVA, hedef);
  // A failed removal is only logged. The column is cleared anyway, so the product stops naming the
  // image even if the object remains.
  if (c.hata) ui::konsolaYaz("urunGorselSil: storage remove basarisiz (kolon yine temizlenecek): " + c.hata->message);
  const std::string govde = dokum(tek("gorsel_path", nullptr));
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", productId));
}

std::optional<std::string> urunGorselAdresi(const std::optional<std::string>& yol, const std::string& surum) {
  return urunGorselUrl(backend().ayarlar().adres, yol, surum);
}

namespace {
json importAlanlari(const json& a) {
  // The list of columns an import may change. Other keys are dropped silently, so a new importable
  // column must be added here.
  static const char* const K[] = {"ad",       "fiyat",  "maliyet", "muhasebe_grup_id", "kdv_orani",
                                  "sku",      "barkod", "pos_ad",  "pos_renk",         "servis_sira",
                                  "birim",    "tek_basina_satilmaz", "secim_min",      "secim_max"};
  json o = json::object();
  // A key that is present with null is kept and clears its column. An absent key leaves the column
  // alone.
  for (const char* k : K)
    if (a.contains(k)) o[k] = a[k];
  return bayraklariCevir(o);
}
}  // namespace

ui::Soz<> importUrunPatch(std::string id, json alanlar) {
  const json a = importAlanlari(alanlar);
  // Nothing importable was given, so no request is sent.
  if (a.empty()) co_return;
  const std::string govde = a.dump();
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

namespace {
ui::Soz<> topluGuncelle(std::vector<std::string> ids, std::string govde) {
  // An empty selection ends here without a request. Otherwise one update covers all ids with the
  // same body.
  if (ids.empty()) co_return;
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).icinde("id", ids));
}
}  // namespace

ui::Soz<> setUrunlerMuhasebeGrubu(std::vector<std::string> ids, std::string grupId) {
  return topluGuncelle(std::move(ids), dokum(tek("muhasebe_grup_id", grupId)));
}
ui::Soz<> setUrunlerServisSira(std::vector<std::string> ids, std::optional<int64_t> sira) {
  // No order is sent as null, which clears the column on every selected product.
  return topluGuncelle(std::move(ids), dokum(tek("servis_sira", sira ? json(*sira) : json(nullptr))));
}
ui::Soz<> setUrunlerAltUrun(std::vector<std::string> ids, bool altUrun) {
  return topluGuncelle(std::move(ids), dokum(tek("tek_basina_satilmaz", altUrun ? 1 : 0)));
}
ui::Soz<> setUrunlerAlkollu(std::vector<std::string> ids, bool alkollu) {
  return topluGuncelle(std::move(ids), dokum(tek("alkollu", alkollu ? 1 : 0)));
}
// Changes the type alone. Price, barcode and the other columns stay as they were.
ui::Soz<> comboyaCevir(std::string id) {
  const std::string govde = dokum(tek("tip", "combo"));
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

ui::Soz<> fiyatVeyaMaliyetYaz(std::string id, bool fiyat, int64_t kurus) {
  // Both keys are on the import list. A name missing from it would be filtered out and nothing
  // would be written.
  return importUrunPatch(std::move(id), tek(fiyat ? "fiyat" : "maliyet", kurus));
}

namespace {
json hizliAlanlar(const std::string& ad, int64_t fiyat, const std::string& grup, const std::optional<std::string>& kat,
                  const std::optional<std::string>& sku) {
  json a = json::object();
  a["ad"] = ad;
  a["fiyat"] = fiyat;
  a["prep_station"] = "mutfak";
  a["muhasebe_grup_id"] = grup;
  a["category_id"] = kat ? json(*kat) : json(nullptr);
  // Left out when not given, while the category is sent as null. Unit, price type and VAT rate are
  // filled in later by yeniUrunSatiri.
  if (sku) a["sku"] = *sku;
  return a;
}
}  // namespace

ui::Soz<std::string> hizliUrunEkle(std::string id, std::string businessId, std::string ad, int64_t fiyat, std::string grupId,
                                   std::optional<std::string> kategoriId, std::optional<std::string> sku) {
  const json a = hizliAlanlar(ad, fiyat, grupId, kategoriId, sku);
  co_return co_await addProduct(id, businessId, a);
}

namespace {
json kopyaIstegi(const std::string& istek, const std::string& grup, const std::string& ad, const std::string& sku) {
  json o = json::object();
  // The keys are the procedure's parameter names and have to match them exactly.
  o["p_istek_id"] = istek;
  o["p_grup_id"] = grup;
  o["p_yeni_ad"] = ad;
  o["p_sku"] = sku;
  return o;
}
}  // namespace

ui::Soz<std::string> secenekGrubunuKopyala(std::string istekId, std::string, std::string grupId, std::string yeniAd,
                                           std::vector<std::string> skular) {
  // The attempt id goes along as p_istek_id, so a repeated request can be told from a new copy.
  if (istekId.empty()) throw std::invalid_argument("kopyanın istek kimliği boş");
  const json r = co_await hub::rpcVeYenile("secenek_grubu_kopyala",
                                           kopyaIstegi(istekId, grupId, std::string(base::kirp(yeniAd)), otomatikSku(skular)));
  // The procedure answers with a text id. Anything else is reported as a failed copy even though
  // the call itself returned no error.
  if (!r.is_string()) throw hub::SunucuHatasi(sunucu::BackendHatasi{"", "Kopyalanamadı"});
  co_return r.get<std::string>();
}

namespace {
std::string butonSatirlari(const std::string& istek, const std::string& b, const std::string& ekran,
                           const std::vector<std::string>& urunler, int64_t ilkSira) {
  json o = json::array();
  for (const auto& p : urunler)
    o.push_back(yeniSatir(base::uuidTuret(istek, "buton/" + ekran + "/" + p), b, {{"ekran_id", ekran}, {"tip", "urun"}, {"product_id", p}, {"sira", ilkSira++}}));
  return o.dump();
}
}  // namespace

ui::Soz<int> urunleriMenuyeEkle(std::string istekId, std::string businessId, std::vector<std::string> productIds, std::string ekranId,
                                std::vector<EkranButonu> mevcut) {
  std::set<std::string> ekrandaki;
  // Optional, because an empty screen starts at 0 while a screen whose highest order is 0
  // continues at 1.
  std::optional<int64_t> enBuyuk;
  for (const auto& b : mevcut) {
    if (b.ekranId != ekranId) continue;
    // A button without a product still counts for the order below, but can't block a product from
    // being added.
    if (b.productId) ekrandaki.insert(*b.productId);
    enBuyuk = std::max(enBuyuk.value_or(b.sira), b.sira);
  }
  std::vector<std::string> eklenecek;
  // insert() skips both products already on the screen and repeats in the request. With "un" there
  // at order 4, a request for un, a, a adds a single button for a at 5.
  for (const auto& p : productIds)
    if (ekrandaki.insert(p).second) eklenecek.push_back(p);
  // Returns before the attempt id is checked, so a call with nothing to add may come without one.
  if (eklenecek.empty()) co_return 0;
  if (istekId.empty()) throw std::invalid_argument("butonların istek kimliği boş");
  const std::string govde = butonSatirlari(istekId, businessId, ekranId, eklenecek, enBuyuk ? *enBuyuk + 1 : 0);
  co_await hub::yazVeYenile(backend().tablo("menu_butonlar").kayitEkle(govde));
  co_return static_cast<int>(eklenecek.size());
}

ui::Soz<> deleteMenuButon(std::string id) {
  const std::string govde = silindi();
  co_await hub::yazVeYenile(backend().tablo("menu_butonlar").guncelle(govde).esit("id", id));
}

namespace {
std::string bagSatirlari(const std::string& istek, const std::string& b,
                        const std::vector<std::pair<std::string, std::string>>& ciftler) {
  json o = json::array();
  // Taken once, so all links of one call share the same update time.
  const std::string t = simdiIso();
  for (const auto& [p, ta] : ciftler)
    o.push_back(yeniSatir(base::uuidTuret(istek, "talimat/" + p + "/" + ta), b, {{"product_id", p}, {"talimat_id", ta}, {"updated_at", t}}));
  return o.dump();
}
}  // namespace

// Compares wanted and existing links, then writes only the difference. When both are the same, no
// request is sent.
ui::Soz<> setUrunTalimatlari(std::string istekId, std::string businessId, std::string productId, std::vector<std::string> istenen,
                             std::vector<TalimatBagi> mevcut) {
  std::set<std::string> var;
  std::vector<std::string> silinecek;
  const std::set<std::string> ist(istenen.begin(), istenen.end());
  for (const auto& b : mevcut) {
    // The list may hold links of other products. Without this check their links would be marked
    // deleted.
    if (b.productId != productId) continue;
    if (ist.count(b.talimatId)) var.insert(b.talimatId);
    else silinecek.push_back(b.id);
  }
  std::vector<std::pair<std::string, std::string>> ekle;
  // `var` starts with the links to keep, so kept instructions and repeats in the request are both
  // skipped.
  for (const auto& t : istenen)
    if (var.insert(t).second) ekle.emplace_back(productId, t);
  // Additions go first and are a separate write. If the removal then fails, the product has links
  // too many but none of the wanted ones is missing.
  if (!ekle.empty()) {
    const std::string govde = bagSatirlari(istekId, businessId, ekle);
    co_await hub::yazVeYenile(backend().tablo("urun_talimat_baglari").kayitEkle(govde));
  }
  if (!silinecek.empty()) {
    const std::string govde = silinmeZamani();
    co_await hub::yazVeYenile(backend().tablo("urun_talimat_baglari").guncelle(govde).icinde("id", silinecek));
  }
}

ui::Soz<int> urunlereTalimatEkle(std::string istekId, std::string businessId, std::vector<std::string> productIds, std::string talimatId,
                                 std::vector<TalimatBagi> mevcut) {
  std::set<std::string> bagli;
  // Only links to this instruction matter, so products tied to other instructions are still added.
  for (const auto& b : mevcut)
    if (b.talimatId == talimatId) bagli.insert(b.productId);
  std::vector<std::pair<std::string, std::string>> ekle;
  // Also drops repeated product ids, so the returned number is that of the links really sent.
  for (const auto& p : productIds)
    if (bagli.insert(p).second) ekle.emplace_back(p, talimatId);
  if (ekle.empty()) co_return 0;
  const std::string govde = bagSatirlari(istekId, businessId, ekle);
  co_await hub::yazVeYenile(backend().tablo("urun_talimat_baglari").kayitEkle(govde));
  co_return static_cast<int>(ekle.size());
}

namespace {
// A link revived by a retry (the retry's delete step marked it first) is live again.
std::string istatistikSatirlari(const std::string& istek, const std::string& b, const std::vector<std::string>& urunler,
                                const std::string& k, const std::optional<std::string>& d) {
  json o = json::array();
  const std::string t = simdiIso();
  for (const auto& p : urunler)
    o.push_back(yeniSatir(base::uuidTuret(istek, "istatistik/" + p), b,
                          {{"product_id", p}, {"kategori_id", k}, {"deger_id", d ? json(*d) : json(nullptr)},
                           {"updated_at", t}, {"deleted_at", nullptr}}));
  return o.dump();
}
}  // namespace

ui::Soz<> urunlereIstatistikAta(std::string istekId, std::string businessId, std::vector<std::string> productIds, std::string kategoriId,
                                std::optional<std::string> degerId) {
  if (productIds.empty()) co_return;
  const std::string sil = silinmeZamani();
  // Marks the live rows of this category before the new ones are written, so each product ends
  // with one. In the reverse order this step would mark the fresh rows as well. A failure in
  // between leaves the products without a value until it is repeated.
  co_await hub::yazVeYenile(backend()
                                .tablo("urun_istatistik")
                                .guncelle(sil)
                                .icinde("product_id", productIds)
                                .esit("kategori_id", kategoriId)
                                .bos("deleted_at"));
  const std::string govde = istatistikSatirlari(istekId, businessId, productIds, kategoriId, degerId);
  // Upsert, because on a retry the rows already exist under the same derived ids and have to be
  // updated, not added.
  co_await hub::yazVeYenile(backend().tablo("urun_istatistik").upsert(govde));
}

namespace {
std::string modifierBagi(const std::string& id, const std::string& b, const std::string& p, const std::string& g,
                         int64_t sira) {
  return yeniSatir(id, b, {{"product_id", p}, {"grup_id", g}, {"sira", sira}}).dump();
}
}  // namespace

ui::Soz<> baglaModifierGrup(std::string id, std::string businessId, std::string productId, std::string grupId,
                            int64_t sira) {
  // The caller supplies the id, so a repeated call names the same link.
  if (id.empty()) throw std::invalid_argument("bağın kimliği boş");
  const std::string govde = modifierBagi(id, businessId, productId, grupId, sira);
  co_await hub::yazVeYenile(backend().tablo("urun_modifier_gruplari").kayitEkle(govde));
}
ui::Soz<> kaldirModifierBag(std::string id) {
  const std::string govde = silindi();
  co_await hub::yazVeYenile(backend().tablo("urun_modifier_gruplari").guncelle(govde).esit("id", id));
}
// The place in the list becomes the order, so the caller passes every link of the product in its
// new sequence.
ui::Soz<> siralaModifierBaglari(std::vector<std::string> ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string govde = dokum(tek("sira", static_cast<int64_t>(i)));
    // One request per link, run directly instead of through yazVeYenile. The first failure stops
    // the loop, and the links before it keep their new order.
    const sunucu::Cevap c = co_await backend().tablo("urun_modifier_gruplari").guncelle(govde).esit("id", ids[i]).calistir();
    if (c.hata) throw hub::SunucuHatasi(*c.hata);
  }
  // Announces the change once, after the last link, instead of once per row.
  hub::veriDegisti();
}

}  // namespace tabvela::data::katalog
