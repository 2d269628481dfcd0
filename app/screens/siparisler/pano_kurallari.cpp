/*
 * Pure rules for the orders board: inputs come in as plain values and go out as steps, texts or
 * lists, and nothing here sends, stores or draws. The delivery rule turns state names into ranks
 * and compares these, so a jump over several states yields the steps in between. The column rules
 * form a round trip: stored text is read into layouts, a layout is merged with the columns that
 * exist now, and layouts are written back as JSON.
 */
#include "app/screens/siparisler/pano_kurallari.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"

namespace tabvela::screens::siparisler {

using json = nlohmann::json;

namespace {

// The platform's steps; a bill at none of them (waiting, no state) is -1.
int adimSirasi(const std::optional<std::string>& d) {
  // Array order is the delivery order, and callers compare the indexes with >=. The -1 for unknown
  // states ranks below every step, so a waiting bill counts as having reached none.
  static const char* S[] = {"hazirlaniyor", "hazir", "yolda", "teslim"};
  for (int i = 0; i < 4; ++i)
    if (d && *d == S[i]) return i;
  return -1;
}

}  // namespace

// Each step is added when the target reaches it and the bill has not. From "bekliyor" (-1) to
// "hazir" (1), unaccepted and without lines, this gives kabul, aktar, hazir.
std::vector<PlatformAdimi> platformAdimlari(const PlatformAdimGirdisi& g) {
  std::vector<PlatformAdimi> o;
  const int hedef = adimSirasi(g.hedef), mevcut = adimSirasi(g.mevcut);
  if (hedef < 0) return o;
  const auto zatenAt = [&](const char* x) { return mevcut >= adimSirasi(std::string(x)); };
  // A bill already at "hazirlaniyor" or later gets no second acceptance, even when `kabulEdildi`
  // is false.
  if (!g.kabulEdildi && !zatenAt("hazirlaniyor"))
    o.push_back({"kabul", json{{"hazirlik_dk", g.hazirlikDk.value_or(20)}}.dump()});
  if (g.kalemYok) o.push_back({"aktar"});
  // A target beyond "hazir" passes through here too. The register step sits inside, so it is added
  // only on the move that first reaches ready.
  if (hedef >= adimSirasi(std::string("hazir")) && !zatenAt("hazir")) {
    o.push_back({"hazir"});
    if (g.okc) o.push_back({"okc", json{{"tip", g.okc->first}, {"firma", nullptr}, {"yontem_id", g.okc->second}}.dump()});
  }
  // Going from "hazir" straight to "teslim" still adds "yolda" first; a 'gelal' bill skips it.
  if (g.kendiKurye && hedef >= adimSirasi(std::string("yolda")) && !g.gelal && !zatenAt("yolda"))
    o.push_back({"yolda"});
  if (g.kendiKurye && g.hedef == "teslim" && !zatenAt("teslim")) o.push_back({"teslim"});
  return o;
}

std::string sureMetni(int64_t m) {
  const std::string isaret = m < 0 ? "-" : "";
  const int64_t a = m < 0 ? -m : m;
  // Only the two largest units are shown: 61 gives "1 sa 1 dk", 1500 gives "1 g 1 sa", and 1441
  // gives just "1 g" because minutes are dropped from one day up.
  if (a < 60) return isaret + std::to_string(a) + " dk";
  if (a < 1440) {
    const int64_t dk = a % 60;
    return isaret + std::to_string(a / 60) + " sa" + (dk ? " " + std::to_string(dk) + " dk" : "");
  }
  const int64_t sa = (a % 1440) / 60;
  return isaret + std::to_string(a / 1440) + " g" + (sa ? " " + std::to_string(sa) + " sa" : "");
}

std::string platformUyarisi(const data::Satir& s) {
  // The first match wins, so the order is the priority: cancellation hides the command's state,
  // and that hides the product warnings.
  const auto dis = s.metin("dis_durum");
  if (dis == "Cancelled" || dis == "UnSupplied") return "Platformda iptal edildi";
  const auto k = s.metin("son_komut_durum");
  if (k == "reddedildi") return "Platform reddetti";
  if (k == "hata") return "İletilemedi, deneniyor";
  if (k == "bekliyor" || k == "gonderiliyor") return "Platforma iletiliyor…";
  if (s.sayi("alkol_uyarisi").value_or(0)) return "Alkollü ürün eşleşti";
  if (s.sayi("eslesme_eksik").value_or(0)) return "Ürün eşleşmedi";
  return "";
}

std::string odemeMetni(const std::optional<std::string>& tur, const std::optional<std::string>& alt) {
  // Checked before `alt`, because an online payment may also carry a subtype such as "CASH".
  if (tur == "PAY_WITH_CARD") return "Online ödendi";
  if (!alt || alt->empty()) return "Kapıda ödeme";
  if (*alt == "CASH") return "Kapıda nakit";
  if (*alt == "CARD") return "Kapıda kart";
  // Codes without a text of their own are made readable: "YEMEK_KARTI" becomes "yemek kartı", with
  // the Turkish dotless ı.
  std::string k = base::trKucuk(*alt);
  std::replace(k.begin(), k.end(), '_', ' ');
  return "Kapıda " + k;
}

std::vector<RedNedeni> redNedenleri(const std::optional<std::string>& platform, bool kendiKurye) {
  struct N {
    const char* id;
    const char* metin;
    // True for reasons offered only when the restaurant delivers with its own courier.
    bool kendi;
  };
  static const N TGO_IPTAL_NEDENLERI[] = {
      {"621", "Tedarik problemi", false},          {"622", "Mağaza kapalı", false},
      {"623", "Mağaza siparişi hazırlayamıyor", false}, {"624", "Yüksek yoğunluk / kurye yok", true},
      {"626", "Alan dışı", true},                  {"627", "Sipariş karışıklığı", false}};
  static const N YS_RED_NEDENLERI[] = {{"ITEM_UNAVAILABLE", "Ürün tükendi", false},
                                       {"TOO_BUSY", "Çok yoğunuz", false},
                                       {"CLOSED", "Restoran kapalı", false},
                                       {"MENU_ACCOUNT_SETTINGS", "Menü ya da fiyat hatası", false},
                                       {"NO_COURIER", "Kurye yok", true},
                                       {"OUTSIDE_DELIVERY_AREA", "Teslimat alanı dışında", true},
                                       {"ADDRESS_INCOMPLETE_MISSTATED", "Adres eksik ya da hatalı", true},
                                       {"FRAUD_PRANK", "Sahte sipariş", false},
                                       {"TECHNICAL_PROBLEM", "Teknik sorun", false}};
  // Every other platform, and a missing one, takes the numeric list, hence `!ys` as the `sayi`
  // flag.
  const bool ys = platform == "yemeksepeti";
  std::vector<RedNedeni> o;
  const auto ekle = [&](const auto& liste) {
    for (const auto& n : liste)
      if (!n.kendi || kendiKurye) o.push_back({n.id, !ys, n.metin});
  };
  if (ys) ekle(YS_RED_NEDENLERI);
  else ekle(TGO_IPTAL_NEDENLERI);
  return o;
}

namespace {

// One element that is not text rejects the whole list, and the caller then keeps its empty
// default.
std::optional<std::vector<std::string>> metinListesi(const json& j) {
  if (!j.is_array()) return std::nullopt;
  std::vector<std::string> o;
  for (const auto& e : j) {
    if (!e.is_string()) return std::nullopt;
    o.push_back(e.get<std::string>());
  }
  return o;
}

}  // namespace

std::map<std::string, KolonDuzeni> kolonDuzeniOku(const std::optional<std::string>& metin) {
  std::map<std::string, KolonDuzeni> o;
  if (!metin) return o;
  // With exceptions off, broken JSON gives a discarded value, which fails the object check below.
  const json j = json::parse(*metin, nullptr, false);
  if (!j.is_object()) return o;
  for (const auto& [sekme, v] : j.items()) {
    if (!v.is_object()) continue;
    KolonDuzeni d;
    if (auto g = v.find("gizli"); g != v.end())
      if (auto l = metinListesi(*g)) d.gizli = *l;
    if (auto g = v.find("duzen"); g != v.end())
      if (auto l = metinListesi(*g)) d.duzen = *l;
    o[sekme] = d;
  }
  return o;
}

std::string kolonDuzeniYaz(const std::map<std::string, KolonDuzeni>& d) {
  // Starting from an object makes an empty map write "{}" instead of "null".
  json j = json::object();
  for (const auto& [sekme, k] : d) j[sekme] = {{"gizli", k.gizli}, {"duzen", k.duzen}};
  return j.dump();
}

// Default {kaynak, zaman, tutar} with stored order {tutar, eski, tutar} and zaman hidden gives
// {tutar, kaynak}: the unknown and repeated ids drop out, and unplaced columns follow in default
// order.
std::vector<std::string> gosterilenKolonlar(const std::vector<std::string>& varsayilan, const KolonDuzeni& d) {
  const auto var = [&](const std::string& k) { return std::find(varsayilan.begin(), varsayilan.end(), k) != varsayilan.end(); };
  std::vector<std::string> sira;
  for (const auto& k : d.duzen)
    if (var(k) && std::find(sira.begin(), sira.end(), k) == sira.end()) sira.push_back(k);
  for (const auto& k : varsayilan)
    if (std::find(sira.begin(), sira.end(), k) == sira.end()) sira.push_back(k);
  std::vector<std::string> o;
  for (const auto& k : sira)
    if (k == "kaynak" || std::find(d.gizli.begin(), d.gizli.end(), k) == d.gizli.end()) o.push_back(k);
  return o;
}

std::string istisnaMetni(std::exception_ptr e) {
  try {
    // Rethrowing is the way to reach the object behind an exception_ptr. A null pointer must be
    // skipped first; it and exceptions not derived from std::exception give "".
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
  }
  return "";
}

}  // namespace tabvela::screens::siparisler
