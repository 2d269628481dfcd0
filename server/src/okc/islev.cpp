/*
 * Answers the fiscal register's function calls. okcIslevi checks the action's name and the body
 * before it opens the database work, then runs one handler inside cagiranAdina. The handlers check
 * the ids they need, look for the caller's business and only then touch bills or the register.
 * Expected refusals come back as an answer with a status, which keeps what was written so far,
 * while an exception that no handler catches leaves through cagiranAdina.
 */
#include "server/src/okc/islev.h"

#include <nlohmann/json.hpp>

#include "server/src/app/gunluk.h"
#include "server/src/functions/islev_ortak.h"
#include "server/src/okc/durum.h"
#include "server/src/okc/esitle.h"
#include "server/src/okc/isci.h"
#include "server/src/okc/kayit.h"
#include "server/src/okc/sanal.h"

namespace tabvela::sunucu::okc {

using json = nlohmann::json;

namespace {

// The text is set after ek is copied, so an extra field cannot replace it. Callers use ek for the
// error class, as in {"sinif": "bozuk_kayit"}.
http::Yanit hata(int durum, const std::string& metin, const json& ek = json::object()) {
  json g = ek;
  g["error"] = metin;
  g["hata"] = metin;
  return http::jsonYaniti(durum, g.dump());
}

http::Yanit tamam(const json& g) { return http::jsonYaniti(200, g.dump()); }

// A required id: a non-empty text of at most 200 characters.
std::optional<std::string> kimlik(const json& g, const char* ad) {
  const auto it = g.find(ad);
  if (it == g.end() || !it->is_string() || it->get<std::string>().empty() || it->get<std::string>().size() > 200)
    return std::nullopt;
  return it->get<std::string>();
}

// Has three results: a missing or null field is false, a boolean is itself, and another type is
// nullopt. Callers must test the optional before its value, or a refused "evet" would be read as a
// flag.
std::optional<bool> bayrak(const json& g, const char* ad) {
  const auto it = g.find(ad);
  if (it == g.end() || it->is_null()) return false;
  if (!it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

bool uyeMi(db::Baglanti& t, const std::string& isletme) {
  return t.calistir("SELECT $1 = ANY (tabvela_isletmelerim())", {isletme}).metin(0, 0) == "t";
}
bool yetkiliMi(db::Baglanti& t, const std::string& isletme, const char* anahtar) {
  return t.calistir("SELECT yetkili($1, $2)", {isletme, anahtar}).metin(0, 0) == "t";
}
// Names the right by its catalogue label, so odeme_iptal reads as "Ödeme iptal"; a key the
// catalogue lacks is shown as it is.
std::string yetkiMetni(db::Baglanti& t, const char* anahtar) {
  auto r = t.calistir("SELECT etiket FROM tabvela_yetki_katalogu() WHERE anahtar = $1", {anahtar});
  return std::string("Bu işlem için \"") + (r.satirSayisi() ? r.metin(0, 0) : anahtar) + "\" yetkisi gerekir.";
}

// The caller's bill: its business, or none when it is unknown or not the caller's.
std::optional<std::string> tabIsletmesi(db::Baglanti& t, const std::string& tabId) {
  auto r = t.calistir("SELECT business_id FROM tabs WHERE id = $1 AND business_id = ANY (tabvela_isletmelerim())", {tabId});
  if (!r.satirSayisi()) return std::nullopt;
  return r.metin(0, 0);
}

http::Yanit esitleEylemi(db::Baglanti& t, const json& g) {
  const auto tab = kimlik(g, "tab_id");
  if (!tab) return hata(400, "tab_id gerekli.");
  const auto isletme = tabIsletmesi(t, *tab);
  // A bill that has not reached the backend yet has nothing to send: its
  // upload brings it in line when it arrives.
  if (!isletme) return tamam({{"ok", true}, {"durum", "tamam"}});
  // A bill whose stored rows cannot be read is refused and parked; nothing
  // this call wrote before it found out stays.
  t.calistir("SAVEPOINT esitle");
  EsitlemeSonucu r;
  try {
    r = esitle(t, *tab);
  } catch (const std::exception& e) {
    // Other errors, such as a lost connection, say nothing about the row, so they must not park
    // the bill.
    if (!bozukVeri(e)) throw;
    // Must come before the parking: after a failed statement PostgreSQL refuses further ones in
    // the transaction until it is rolled back to a savepoint.
    t.calistir("ROLLBACK TO SAVEPOINT esitle");
    gunluk("uyari", "okc.esitleme", {{"tab", *tab}, {"hata", e.what()}, {"durum", "bekletildi"}});
    kuyrukBeklet(t, *tab, e.what());
    return hata(422, e.what(), {{"sinif", "bozuk_kayit"}});
  }
  if (r.tur == EsitlemeSonucu::Tur::hata) {
    // The failure is returned, not thrown, so this entry stays and the worker takes over the
    // retries.
    kuyrukErtele(t, *tab, *isletme, r.sinif);
    return hata(422, r.mesaj, {{"sinif", r.sinif}});
  }
  return tamam({{"ok", true}, {"durum", r.tur == EsitlemeSonucu::Tur::sonra ? "sonra" : "tamam"}});
}

http::Yanit sorgulaEylemi(db::Baglanti& t, const json& g) {
  const auto tab = kimlik(g, "tab_id");
  const auto kilitAc = bayrak(g, "kilit_ac");
  if (!tab) return hata(400, "tab_id gerekli.");
  if (!kilitAc) return hata(400, "kilit_ac true ya da false olmalı.");
  const auto isletme = tabIsletmesi(t, *tab);
  if (!isletme) return tamam({{"sonuc", "yok"}, {"basarisiz_isaretlendi", false}});
  // Reading the register's answer is open to a member of the business; dropping a payment on it
  // also needs the hand-sale right.
  if (*kilitAc && !yetkiliMi(t, *isletme, "okc_elle_satis")) return hata(403, yetkiMetni(t, "okc_elle_satis"));
  // The bill is locked before its basket, the same order as in the worker's query, so the two
  // cannot block each other in a cycle.
  t.calistir("SELECT 1 FROM tabs WHERE id = $1 FOR UPDATE", {*tab});
  // A bill can have had several generations; the open basket of the newest one is the one asked
  // about.
  auto r = t.calistir(
      "SELECT s.belge_id, s.okc_cihaz_id, s.sepet_id, coalesce(i.okc_kipi, '') FROM okc_sepetler s"
      "  JOIN mali_belgeler d ON d.id = s.belge_id JOIN businesses i ON i.id = s.business_id"
      " WHERE s.tab_id = $1 AND s.acik ORDER BY d.nesil DESC LIMIT 1 FOR UPDATE OF s",
      {*tab});
  if (!r.satirSayisi()) return tamam({{"sonuc", "yok"}, {"basarisiz_isaretlendi", false}});
  const std::string belge = r.metin(0, 0), sepet = r.metin(0, 2);
  try {
    const Cihaz c = cihazOku(t, r.metin(0, 1));
    Saglayici& s = saglayiciBul(r.metin(0, 3), c);
    // Asked once without unlocking, because "acik" after the unlock could also mean that the
    // basket was never locked. The event is written only for locked before and open after.
    const bool kilitliydi = s.sorgula(t, c, sepet, false).durum == "kilitli";
    const SepetHali h = s.sorgula(t, c, sepet, *kilitAc);
    t.calistir("UPDATE okc_sepetler SET sorgu_at = now() WHERE belge_id = $1", {belge});
    bool isaretlendi = false;
    if (h.durum == "odendi" && h.fis) fisTamamlandi(t, belge, sepet, *h.fis);
    else if (h.durum == "iptal" && h.fis) fisIptalEdildi(t, belge, sepet, h.fis->fisNo);
    else if (*kilitAc && kilitliydi && h.durum == "acik") {
      olayYaz(t, belge, "kilit_acildi", {{"sebep", "basarisiz_isaretlendi"}});
      isaretlendi = true;
    }
    return tamam({{"sonuc", h.durum}, {"basarisiz_isaretlendi", isaretlendi}});
  } catch (const SaglayiciHatasi& e) {
    return hata(422, e.what(), {{"sinif", e.sinif()}});
  }
}

http::Yanit parametreEylemi(db::Baglanti& t, const json& g) {
  const auto id = kimlik(g, "okc_cihaz_id");
  if (!id) return hata(400, "okc_cihaz_id gerekli.");
  auto r = t.calistir("SELECT business_id FROM okc_cihazlari WHERE id = $1 AND deleted_at IS NULL"
                      " AND business_id = ANY (tabvela_isletmelerim())",
                      {*id});
  if (!r.satirSayisi()) return hata(404, "ÖKC cihazı bulunamadı.");
  try {
    const Cihaz c = cihazOku(t, *id);
    // Any provider other than "sanal" is looked up under "canli", so the parameters come from the
    // device's own provider whatever mode the business is in.
    const json p = saglayiciBul(c.saglayici == "sanal" ? "sanal" : "canli", c).parametreOku(t, c);
    t.calistir("UPDATE okc_cihazlari SET mali_parametreler = $2, mali_parametreler_at = now(), updated_at = now() WHERE id = $1",
               {*id, p.dump()});
    return tamam({{"kisimlar", p.value("kisimlar", json::array())}, {"mali_parametreler", p}});
  } catch (const SaglayiciHatasi& e) {
    return hata(422, e.what(), {{"sinif", e.sinif()}});
  }
}

http::Yanit kasiyerEylemi(db::Baglanti& t, const json& g, const std::string& eylem, const std::string& kullanici) {
  const auto isletme = kimlik(g, "business_id");
  if (!isletme) return hata(400, "business_id gerekli.");
  if (!uyeMi(t, *isletme)) return hata(403, "Bu işletmeye erişimin yok.");
  // A null key means that membership is enough, which holds for listing baskets; kilitle, vazgec
  // and ode fall through to odeme_al.
  const char* anahtar = eylem == "fis-iptal" ? "odeme_iptal"
                        : eylem == "z-al"    ? "kasa_kapat"
                        : eylem == "sepetler" ? nullptr
                                              : "odeme_al";
  try {
    // Comes before the right is checked, so a business outside the virtual mode is told about its
    // mode first.
    const Cihaz c = sanalCihaz(t, *isletme);
    if (anahtar && !yetkiliMi(t, *isletme, anahtar)) return hata(403, yetkiMetni(t, anahtar));
    if (eylem == "sepetler") {
      const auto hepsi = bayrak(g, "hepsi");
      if (!hepsi) return hata(400, "hepsi true ya da false olmalı.");
      return tamam(sanalSepetler(t, c, *hepsi));
    }
    if (eylem == "z-al") return tamam(sanalZAl(t, c, kullanici));
    const auto sepet = kimlik(g, "sepet_id");
    if (!sepet) return hata(400, "sepet_id gerekli.");
    if (eylem == "kilitle") sanalKilitle(t, c, *sepet);
    else if (eylem == "vazgec") sanalVazgec(t, c, *sepet);
    else if (eylem == "fis-iptal") sanalFisIptal(t, c, *sepet);
    else if (eylem == "ode")
      return tamam(sanalOde(t, c, *sepet, g.value("odemeler", json()), g.value("hata", json())));
    return tamam({{"ok", true}});
  } catch (const KasiyerHatasi& e) {
    return hata(e.durum, e.what());
  }
}

}  // namespace

http::Yanit okcIslevi(const functions::IslevCagrisi& c, const std::string& eylem) {
  static const std::set<std::string> KASIYER = {"sepetler", "kilitle", "vazgec", "ode", "fis-iptal", "z-al"};
  const std::string kasiyerOnek = "sanal/kasiyer/";
  // The name after the prefix must match the set exactly, so sanal/kasiyer/yak gets a 404 before
  // its body is read.
  const bool kasiyer = eylem.rfind(kasiyerOnek, 0) == 0 && KASIYER.count(eylem.substr(kasiyerOnek.size()));
  if (!kasiyer && eylem != "esitle" && eylem != "sorgula" && eylem != "parametre-oku")
    return hata(404, "Bilinmeyen ÖKC işlemi: " + eylem);
  const auto g = functions::govdeNesnesi(c.i);
  if (!g) return hata(400, "İstek gövdesi bir JSON nesnesi olmalı.");
  auto y = functions::cagiranAdina(c, [&](db::Baglanti& t) {
    if (eylem == "esitle") return esitleEylemi(t, *g);
    if (eylem == "sorgula") return sorgulaEylemi(t, *g);
    if (eylem == "parametre-oku") return parametreEylemi(t, *g);
    return kasiyerEylemi(t, *g, eylem.substr(kasiyerOnek.size()), c.kim->kullanici);
  });
  return y;
}

}  // namespace tabvela::sunucu::okc
