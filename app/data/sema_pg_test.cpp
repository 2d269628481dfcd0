// The local schema against the server's catalogue after the migrations: the
// same synced tables, each with the same columns holding the same kind of
// value. The stream sends every column of a synced table and the device keeps
// only those it knows, so a column added on one side only would otherwise
// never reach a device, or reach it as the wrong kind of value.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/sema.h"
#include "server/src/db/goc.h"
#include "server/src/db/sema.h"
#include "server/src/db/test_vt.h"

namespace tabvela::data {
namespace {

namespace db = ::tabvela::sunucu::db;

// The kind of value a server column arrives as on the device: times and
// JSON as text (the stream writes them so), numbers as themselves.
KolonTuru cihazdaki(db::SutunTuru t) {
  switch (t) {
    case db::SutunTuru::tamsayi: return KolonTuru::Tamsayi;
    case db::SutunTuru::ondalik: return KolonTuru::Ondalik;
    default: return KolonTuru::Metin;
  }
}

const char* ad(KolonTuru t) {
  return t == KolonTuru::Metin ? "metin" : t == KolonTuru::Tamsayi ? "tamsayı" : "ondalık";
}

// Differences that are known and meant, each with its reason. An entry that
// no longer differs fails too, so the list cannot outlive its cause.
struct Izin {
  const char* tablo;
  const char* kolon;  // "" for the table itself
  const char* neden;
};
constexpr Izin IZINLER[] = {
    // The account's own lifecycle: kept and acted on by the server's
    // start-up procedures, never read on a device.
    {"businesses", "owner_id", "hesabın sahibi: yalnız sunucunun açılış işlemleri kullanır"},
    {"businesses", "kapatildi_at", "hesap kapatma: yalnız sunucunun açılış işlemleri kullanır"},
    {"businesses", "anonim_at", "hesap anonimleştirme: yalnız sunucunun açılış işlemleri kullanır"},
    // Business-wide POS settings: the settings pages read and write them
    // over REST (app/data/yapilandirma/isletme_ayar), no local read uses them.
    {"businesses", "self_siparis_onay_gerekli", "POS ayarları sayfası REST ile okur ve yazar"},
    {"businesses", "wa_bildirim_acik", "POS ayarları sayfası REST ile okur ve yazar"},
    {"businesses", "bildirim_tel", "POS ayarları sayfası REST ile okur ve yazar"},
    {"businesses", "qr_menu_id", "POS ayarları sayfası REST ile okur ve yazar"},
    {"businesses", "qr_siparis_acik", "QR ayarları REST ile okunur ve yazılır"},
    {"businesses", "qr_cagri_acik", "QR ayarları REST ile okunur ve yazılır"},
    {"businesses", "qr_karsilama", "QR ayarları REST ile okunur ve yazılır"},
    // Panel permissions and the duty on the till: read over REST only
    // (app/data/yetki/yetki_kancalari), as their migration says.
    {"kullanici_gruplari", "bo_yetkiler", "yetki kancaları REST ile okur"},
    {"kullanici_gruplari", "pos_rol", "yetki kancaları REST ile okur"},
    // Shown by the product editor, the QR menu and the till's product detail,
    // which read them over REST; no local read uses them.
    {"products", "aciklama", "ürün görünümü REST ile okunur"},
    {"products", "alerjen_not", "ürün görünümü REST ile okunur"},
    {"products", "alkol_yuzde", "ürün görünümü REST ile okunur"},
};

// Every difference between the two catalogues, as one line each.
std::vector<std::string> farklar(const db::Sema& sunucu) {
  std::vector<std::string> o;
  std::set<std::string> senkron;
  for (const auto& t : sunucu.tablolar()) {
    if (!t.senkron) continue;
    senkron.insert(t.ad);
    const Tablo* yerel = tabloBul(t.ad);
    if (!yerel) {
      o.push_back(t.ad + ": sunucuda eşlenir, yerel şemada yok");
      continue;
    }
    if (yerel->yerelMi) {
      o.push_back(t.ad + ": sunucuda eşlenir, yerel şemada yalnız yerel");
      continue;
    }
    std::set<std::string_view> sunucudakiler;
    for (const auto& s : t.sutunlar) {
      if (!s.okunur) continue;  // never streamed: it has no place on a device
      sunucudakiler.insert(s.ad);
      if (s.ad == "id") {
        if (cihazdaki(s.tur) != KolonTuru::Metin) o.push_back(t.ad + ".id: sunucuda metin değil");
        continue;
      }
      const Kolon* k = yerel->kolon(s.ad);
      if (!k) o.push_back(t.ad + "." + s.ad + ": yalnız sunucuda");
      else if (k->tur != cihazdaki(s.tur))
        o.push_back(t.ad + "." + s.ad + ": yerelde " + ad(k->tur) + ", sunucuda " + ad(cihazdaki(s.tur)));
    }
    if (!sunucudakiler.count("id")) o.push_back(t.ad + ": sunucuda id yok");
    for (const auto& k : yerel->kolonlar)
      if (!sunucudakiler.count(k.ad)) o.push_back(t.ad + "." + std::string(k.ad) + ": yalnız yerelde");
  }
  for (const auto& t : AppSchema())
    if (!t.yerelMi && !senkron.count(std::string(t.ad)))
      o.push_back(std::string(t.ad) + ": yerelde eşlenir, sunucuda eşlenen tablo değil");
  return o;
}

TEST(SemaUyumu, LocalSchemaMatchesTheServersCatalogueAfterMigrations) {
  db::TestVeritabani vt;
  TABVELA_PG_GEREKIR(vt);
  db::Baglanti b(vt.conninfo());
  db::gocleriUygula(b, TABVELA_GOC_KLASORU);
  const auto bulunan = farklar(db::Sema::yukle(b));

  std::vector<std::string> beklenmeyen;
  std::set<std::string> izinli;
  for (const auto& i : IZINLER) izinli.insert(std::string(i.tablo) + (*i.kolon ? std::string(".") + i.kolon : ""));
  std::set<std::string> kullanilan;
  for (const auto& f : bulunan) {
    const std::string anahtar = f.substr(0, f.find(':'));
    if (izinli.count(anahtar)) kullanilan.insert(anahtar);
    else beklenmeyen.push_back(f);
  }
  std::string metin;
  for (const auto& f : beklenmeyen) metin += "\n  " + f;
  EXPECT_TRUE(beklenmeyen.empty()) << "yerel şema ile sunucu kataloğu ayrışıyor:" << metin;
  for (const auto& i : izinli) EXPECT_TRUE(kullanilan.count(i)) << i << ": izin listesinde ama artık fark yok";
}

}  // namespace
}  // namespace tabvela::data
