/*
 * Builds the local SQL for drawers, movements and expenses, turns drawer rows into KasaCekmecesi
 * values, and offers the hooks over them. Drawers and expenses are described by ElOkumasi
 * constants that pair a local statement with a server procedure; tanim::useOkuma takes such a
 * constant with its arguments. Both sides must give the same column names, since the same code
 * reads the rows of either. Movements go straight to useQuery instead.
 */
#include "app/data/kasa/okumalar.h"

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/kanca/isletme.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/tanim/el_okumasi.h"
#include "app/data/yapilandirma/ayarlar.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::kasa {

using okuma::belkiMetin;
using okuma::kapsamli;
using okuma::metinVeyaBos;
using okuma::utcNormal;

// A null cekmeceId lists the movements of all drawers and those without one; a given id such as
// ck-1 leaves both out. It is bound twice because the condition uses it twice.
Sorgu useKasaHareketleriSorgusu(std::string_view isletmeId, std::string_view baslangic,
                                const std::optional<std::string>& cekmeceId) {
  // 'T' sorts after a space, so a raw 2026-03-01T08:00:00 would rank later than 2026-03-01
  // 09:00:00. Times are therefore cut to 19 characters with a space in the middle before
  // comparing, and the raw text orders rows within one second. iptal_edildi marks a reversed
  // movement, which stays in the list.
  return kapsamli(
      "SELECT h.id, h.tip, h.tutar, h.sebep_kod, h.aciklama, h.yapan_user,"
      " (SELECT u.ad FROM business_members u WHERE u.business_id = h.business_id AND u.user_id = h.yapan_user"
      " LIMIT 1) AS yapan_ad,"
      " h.iptal_of, h.iptal_sebep, h.created_at,"
      " EXISTS (SELECT 1 FROM kasa_hareketleri r WHERE r.iptal_of = h.id AND r.business_id = h.business_id)"
      " AS iptal_edildi"
      " FROM kasa_hareketleri h WHERE h.business_id = ?"
      " AND replace(substr(h.created_at, 1, 19), 'T', ' ') >= ?"
      " AND (? IS NULL OR h.kasa_cekmecesi_id = ?)"
      " ORDER BY replace(substr(h.created_at, 1, 19), 'T', ' ') DESC, h.created_at DESC",
      isletmeId, {utcNormal(baslangic), belkiMetin(cekmeceId), belkiMetin(cekmeceId)});
}

KasaCekmecesi kasaCekmecesiCoz(const Satir& s) {
  // Left unfilled on purpose of reading: v holds the struct's own defaults, which stand in when a
  // column has no usable value, such as an unknown word in sayim.
  const KasaCekmecesi v;
  KasaCekmecesi o;
  o.id = metinVeyaBos(s, "id");
  o.ad = metinVeyaBos(s, "ad");
  o.varsayilan = bayrakCoz(s["varsayilan"], v.varsayilan);
  const std::string sayim = metinVeyaBos(s, "sayim");
  o.sayim = sayim == "kapali" || sayim == "istege_bagli" ? sayim : v.sayim;
  o.acilisTutari = s.sayi("acilis_tutari").value_or(0);
  o.nakitDisiDahil = bayrakCoz(s["nakit_disi_dahil"], v.nakitDisiDahil);
  o.yaziciId = s.metin("yazici_id");
  o.yaziciPortu = metinVeyaBos(s, "yazici_portu") == "ikincil" ? "ikincil" : v.yaziciPortu;
  o.nakitteAc = bayrakCoz(s["nakitte_ac"], v.nakitteAc);
  o.nakitDisindaAc = bayrakCoz(s["nakit_disinda_ac"], v.nakitDisindaAc);
  o.acmakYetkiGerekir = bayrakCoz(s["acmak_yetki_gerekir"], v.acmakYetkiGerekir);
  o.cihazSayisi = s.sayi("cihaz_sayisi").value_or(0);
  return o;
}

// A drawer's columns, once for both sides: the pairs' result columns, and
// (under the drawer table's alias k) the local statements' select list.
#define CEKMECE_SUTUNLARI                                                                        \
  "id, ad, varsayilan, sayim, acilis_tutari, nakit_disi_dahil, yazici_id, yazici_portu, nakitte_ac," \
  " nakit_disinda_ac, acmak_yetki_gerekir"

namespace {

// Parsed and joined once, on first use: "id, ad" becomes "k.id, k.ad". The alias is needed in the
// device query, where cihazlar has an id column too.
const std::string& cekmeceKolonlari() {
  static const std::string liste = [] {
    std::string o;
    for (const auto& k : cevrimici::kolonlar(CEKMECE_SUTUNLARI)) o += (o.empty() ? "k." : ", k.") + k.ad;
    return o;
  }();
  return liste;
}

}  // namespace

Sorgu useKasaCekmeceleriSorgusu(std::string_view isletmeId) {
  // cihaz_sayisi counts just live devices of type pos. The default drawer comes first, then names
  // by the TR collation, which is not built into SQLite, so the connection must have it registered
  // or the statement fails.
  return kapsamli(
      "SELECT " + cekmeceKolonlari() + ","
      " (SELECT count(*) FROM cihazlar c WHERE c.kasa_cekmecesi_id = k.id AND c.business_id = k.business_id"
      " AND c.deleted_at IS NULL AND c.tip = 'pos') AS cihaz_sayisi"
      " FROM kasa_cekmeceleri k WHERE k.business_id = ? AND k.deleted_at IS NULL"
      " ORDER BY COALESCE(k.varsayilan, 0) DESC, k.ad COLLATE TR, k.id",
      isletmeId);
}

// An empty list alone is ambiguous; yuklendi separates having no drawers from still loading.
KasaCekmeceleri useKasaCekmeceleriSonucu(const Satirlar& satirlar, bool isLoading) {
  KasaCekmeceleri o;
  for (const auto& s : satirlar) o.data.push_back(kasaCekmecesiCoz(s));
  o.isLoading = isLoading;
  o.yuklendi = !isLoading;
  return o;
}

// The window is half open: an expense exactly at bitis belongs to the next window, so adjoining
// windows count it once. datetime() brings both sides to one format; a gider_at that is null or
// unreadable gives NULL and drops out of the list.
Sorgu useExpensesSorgusu(std::string_view isletmeId, std::string_view baslangic, std::string_view bitis) {
  // Outer joins keep expenses without a type. The name stored on the expense wins, then the
  // group's name; the code is the group's sistem_kod, then the expense's own kategori.
  return kapsamli(
      "SELECT g.id, g.tutar, g.odeme_tipi, g.aciklama, g.gider_at, g.created_at, g.giren_user, g.gider_tipi_id,"
      " COALESCE(g.tip_ad, gr.ad) AS tip_ad, t.grup_id, gr.ad AS grup_ad,"
      " COALESCE(gr.sistem_kod, g.kategori) AS grup_kod, g.kasa_hareket_id FROM giderler g"
      " LEFT JOIN gider_tipleri t ON t.id = g.gider_tipi_id AND t.business_id = g.business_id"
      " LEFT JOIN gider_gruplari gr ON gr.id = t.grup_id AND gr.business_id = g.business_id"
      " WHERE g.business_id = ? AND g.deleted_at IS NULL"
      " AND datetime(g.gider_at) >= datetime(?) AND datetime(g.gider_at) < datetime(?)"
      " ORDER BY datetime(g.gider_at) DESC, g.gider_at DESC",
      isletmeId, {std::string(baslangic), std::string(bitis)});
}

Sorgu useCihazKasaCekmecesiSorgusu(std::string_view isletmeId, std::string_view cihazId) {
  // A device whose drawer was deleted falls back to the default one: assigned to a deleted ck-2,
  // with ck-1 as default, it gets ck-1. While ck-2 is live both rows match, and the ordering puts
  // the assigned one first before LIMIT 1 cuts. A device with no drawer assigned matches nothing.
  return kapsamli(
      "SELECT " + cekmeceKolonlari() + " FROM cihazlar c"
      " JOIN kasa_cekmeceleri k ON k.business_id = c.business_id AND k.deleted_at IS NULL"
      " AND (k.id = c.kasa_cekmecesi_id"
      " OR (k.varsayilan = 1 AND c.kasa_cekmecesi_id IS NOT NULL))"
      " WHERE c.business_id = ? AND c.id = ? AND c.deleted_at IS NULL"
      " ORDER BY COALESCE(k.id = c.kasa_cekmecesi_id, 0) DESC, k.created_at IS NULL, datetime(k.created_at), k.id"
      " LIMIT 1",
      isletmeId, {std::string(cihazId)});
}

CihazKasaCekmecesi useCihazKasaCekmecesiSonucu(const Satirlar& satirlar, bool isLoading, std::string_view cihazId) {
  CihazKasaCekmecesi o;
  if (!satirlar.empty()) o.cekmece = kasaCekmecesiCoz(satirlar.front());
  // Without a device id the answer counts as still loading, so it can't be mistaken for a device
  // that has no drawer.
  o.yukleniyor = isLoading || cihazId.empty();
  return o;
}

namespace {

Sorgu cekmeceler(std::string_view i, const std::vector<Deger>&) { return useKasaCekmeceleriSorgusu(i); }
Sorgu cihazCekmecesi(std::string_view i, const std::vector<Deger>& a) {
  return useCihazKasaCekmecesiSorgusu(i, tanim::metinArguman(a, 0));
}
// Arguments are read by position, so 0 and 1 must keep the order used in GIDERLER and useExpenses:
// start, then end.
Sorgu giderler(std::string_view i, const std::vector<Deger>& a) {
  return useExpensesSorgusu(i, tanim::metinArguman(a, 0), tanim::metinArguman(a, 1));
}

}  // namespace

const tanim::ElOkumasi KASA_CEKMECELERI{"useKasaCekmeceleri", cekmeceler, "web_kasa_cekmeceleri", {},
                                        CEKMECE_SUTUNLARI ", cihaz_sayisi", "", cevrimici::AYAR_ARALIK_MS};
const tanim::ElOkumasi CIHAZ_KASA_CEKMECESI{"useCihazKasaCekmecesi", cihazCekmecesi, "web_cihaz_kasa_cekmecesi",
                                            {"p_cihaz_id"}, CEKMECE_SUTUNLARI, "", cevrimici::AYAR_ARALIK_MS};
// The sort text matches the local ORDER BY on gider_at, newest first.
const tanim::ElOkumasi GIDERLER{"useExpenses", giderler, "web_giderler", {"p_baslangic", "p_bitis"},
                                "id, tutar, odeme_tipi, aciklama, gider_at@, created_at@, giren_user, gider_tipi_id,"
                                " tip_ad, grup_id, grup_ad, grup_kod, kasa_hareket_id",
                                "gider_at@ desc", cevrimici::RAPOR_ARALIK_MS};

#undef CEKMECE_SUTUNLARI

const tanim::OkumaTanimi GIDER_GRUPLARI{{"gider_gruplari", "id, ad, sira=0, sistem_kod", "sira, ad"},
                                        {},
                                        cevrimici::AYAR_ARALIK_MS,
                                        "useGiderGruplari"};
const tanim::OkumaTanimi GIDER_TIPLERI{{"gider_tipleri", "id, grup_id, ad, sira=0, sistem_kod", "sira, ad"},
                                       {},
                                       cevrimici::AYAR_ARALIK_MS,
                                       "useGiderTipleri"};

const std::vector<const tanim::OkumaTanimi*>& okumalar() {
  static const std::vector<const tanim::OkumaTanimi*> L = {&GIDER_GRUPLARI, &GIDER_TIPLERI};
  return L;
}

SorguSonucu useGiderGruplari(ui::Ctx& c) { return tanim::useOkuma(c, GIDER_GRUPLARI); }
SorguSonucu useGiderTipleri(ui::Ctx& c) { return tanim::useOkuma(c, GIDER_TIPLERI); }

const std::vector<const tanim::ElOkumasi*>& elOkumalari() {
  // Holds pointers to the constants above, so a new ElOkumasi must be added here to be listed; the
  // movements query has none.
  static const std::vector<const tanim::ElOkumasi*> L = {&KASA_CEKMECELERI, &CIHAZ_KASA_CEKMECESI, &GIDERLER};
  return L;
}

SorguSonucu useKasaHareketleri(ui::Ctx& c, const std::string& baslangic, const std::optional<std::string>& cekmeceId) {
  const std::string isletme = useIsletmeId(c);
  return useQuery(c, useKasaHareketleriSorgusu(isletme, baslangic, cekmeceId), !isletme.empty());
}

KasaCekmeceleri useKasaCekmeceleri(ui::Ctx& c) {
  const auto s = tanim::useOkuma(c, KASA_CEKMECELERI);
  return useKasaCekmeceleriSonucu(s.data, s.isLoading);
}

CihazKasaCekmecesi useCihazKasaCekmecesi(ui::Ctx& c) {
  const std::string cihazId = cihazKimligi();
  const auto s = tanim::useOkuma(c, CIHAZ_KASA_CEKMECESI, {cihazId});
  return useCihazKasaCekmecesiSonucu(s.data, s.isLoading, cihazId);
}

SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return tanim::useOkuma(c, GIDERLER, {baslangic, bitis});
}

}  // namespace tabvela::data::kasa
