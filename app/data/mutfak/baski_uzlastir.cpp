#include "app/data/mutfak/baski_uzlastir.h"

#include <map>

#include "app/base/tarih.h"
#include "app/base/uuid.h"
#include "app/data/mutfak/baski_plani.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/yapilandirma/ayarlar.h"
#include "app/data/yapilandirma_secimi.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::mutfak {
namespace {

using okuma::metinVeyaBos;

std::vector<GonderimPartisi> partileriOku(Veritabani& db, const std::string& b, base::ZamanMs simdi) {
  // The window is the age limit in whole minutes; the planner drops what is
  // older to the millisecond.
  const int64_t dakika = (BASKI_YAS_SINIRI_MS + 59'999) / 60'000;
  const std::string alt = base::dateUtcMetin(simdi - dakika * 60'000);
  const auto r = db.getAll(
      "SELECT i.gonderim_id, i.tab_id, i.merkez_id, MIN(datetime(i.gonderildi_at)) AS zaman,"
      " t.order_profili_id FROM order_items i LEFT JOIN tabs t ON t.id = i.tab_id"
      " WHERE i.business_id = ? AND i.gonderim_id IS NOT NULL AND i.gonderildi_at IS NOT NULL"
      " AND datetime(i.gonderildi_at) >= datetime(?) AND COALESCE(i.durum, '') <> 'iptal'"
      " AND i.deleted_at IS NULL AND i.prep_station IS NOT NULL AND i.prep_station <> 'yok'"
      " GROUP BY i.gonderim_id, i.tab_id, i.merkez_id",
      {b, alt});
  std::vector<GonderimPartisi> o;
  for (const auto& s : r) {
    const auto zaman = base::utcMetinDate(metinVeyaBos(s, "zaman"));
    if (!zaman) continue;
    o.push_back({metinVeyaBos(s, "gonderim_id"), metinVeyaBos(s, "tab_id"), s.metin("merkez_id"), *zaman,
                 s.metin("order_profili_id")});
  }
  return o;
}

std::vector<MevcutIs> isleriOku(Veritabani& db, const std::string& b) {
  std::map<std::string, std::vector<std::string>> partiler;
  for (const auto& s : db.getAll("SELECT is_id, gonderim_id FROM baski_isi_partileri WHERE business_id = ?"
                                 " ORDER BY is_id, sira",
                                 {b}))
    partiler[metinVeyaBos(s, "is_id")].push_back(metinVeyaBos(s, "gonderim_id"));
  std::vector<MevcutIs> o;
  for (const auto& s : db.getAll("SELECT id, tab_id, merkez_id, profil_id, ilk_gonderim_id, durum, created_at,"
                                 " hazir_at FROM baski_isleri WHERE business_id = ? AND deleted_at IS NULL"
                                 " AND COALESCE(arsiv, 0) = 0",
                                 {b})) {
    MevcutIs is;
    is.id = metinVeyaBos(s, "id");
    is.tabId = metinVeyaBos(s, "tab_id");
    is.merkezId = s.metin("merkez_id");
    is.profilId = metinVeyaBos(s, "profil_id");
    is.ilkGonderimId = metinVeyaBos(s, "ilk_gonderim_id");
    is.durum = metinVeyaBos(s, "durum");
    is.acilis = base::utcMetinDate(metinVeyaBos(s, "created_at")).value_or(0);
    is.hazirAt = base::utcMetinDate(metinVeyaBos(s, "hazir_at"));
    is.partiler = partiler[is.id];
    o.push_back(std::move(is));
  }
  return o;
}

std::vector<PlanMerkezi> merkezleriOku(Veritabani& db, const std::string& b) {
  const auto q = tanim::yerelSorgusu(URETIM_MERKEZLERI, b);
  const auto m = useUretimMerkezleriSonucu(db.getAll(q.sql, q.parametreler), {}, false);
  std::vector<PlanMerkezi> o;
  for (const auto& c : m.merkezler)
    o.push_back({c.id, c.tumKalemler, c.bilet.biletSiparis, c.bilet.kapaliProfiller, c.yazdirmaProfiliId});
  return o;
}

BaskiKutuphanesi kutuphaneyiOku(Veritabani& db, const std::string& b) {
  BaskiKutuphanesi k;
  for (const auto& s :
       db.getAll("SELECT id, aktif FROM yazdirma_profilleri WHERE business_id = ? AND deleted_at IS NULL", {b}))
    k.profiller.push_back({metinVeyaBos(s, "id"), bayrakCoz(s["aktif"], true)});
  for (const auto& s : db.getAll("SELECT profil_id, yazici_id, sira FROM yazdirma_profili_yazici"
                                 " WHERE business_id = ?",
                                 {b}))
    k.baglar.push_back({metinVeyaBos(s, "profil_id"), metinVeyaBos(s, "yazici_id"), s.sayi("sira").value_or(0)});
  for (const auto& s : db.getAll("SELECT id, aktif FROM yazicilar WHERE business_id = ? AND deleted_at IS NULL", {b}))
    k.yazicilar.push_back({metinVeyaBos(s, "id"), bayrakCoz(s["aktif"], true)});
  return k;
}

PlanAyari ayariOku(Veritabani& db, const std::string& b) {
  const auto r = db.getAll(std::string("SELECT b.servis_akisi") + YAP_FROM, {b, cihazKimligi()});
  return ayarSec(r.empty() ? "" : metinVeyaBos(r[0], "servis_akisi"));
}

}  // namespace

UzlastirmaSonucu baskiUzlastir(const std::string& b, std::optional<base::ZamanMs> simdiOpt) {
  UzlastirmaSonucu sonuc;
  if (b.empty()) return sonuc;
  Veritabani& db = yerelDbGerekli();
  const base::ZamanMs simdi = simdiOpt.value_or(base::simdi());
  const PlanAyari ayar = ayariOku(db, b);
  const auto partiler = partileriOku(db, b, simdi);
  sonuc.parti = static_cast<int>(partiler.size());
  const auto adimlar = baskiPlani(partiler, merkezleriOku(db, b), kutuphaneyiOku(db, b), isleriOku(db, b), ayar, simdi);
  if (adimlar.empty()) return sonuc;

  db.writeTransaction([&](Islem& t) {
    const std::string simdiMetin = base::dateUtcMetin(simdi);
    for (const auto& a : adimlar) {
      if (a.tur == PlanAdimi::Tur::Yeni) {
        const std::string id = base::uuid();
        t.execute(
            "INSERT INTO baski_isleri (id, business_id, tip, tab_id, merkez_id, profil_id, ilk_gonderim_id, durum,"
            " deneme, yazici_sirasi, hazir_at, yeniden_basim, arsiv, created_at, updated_at)"
            " VALUES (?, ?, 'bilet', ?, ?, ?, ?, 'bekliyor', 0, 0, ?, 0, 0, ?, ?)",
            {id, b, a.tabId, a.merkezId ? Deger(*a.merkezId) : Deger{}, a.profilId, a.bilet.id,
             base::dateUtcMetin(a.bilet.hazir), base::dateUtcMetin(a.bilet.acilis), simdiMetin});
        for (size_t i = 0; i < a.bilet.partiler.size(); ++i)
          t.execute("INSERT INTO baski_isi_partileri (id, business_id, is_id, gonderim_id, sira, created_at)"
                    " VALUES (?, ?, ?, ?, ?, ?)",
                    {base::uuid(), b, id, a.bilet.partiler[i], static_cast<int64_t>(i), simdiMetin});
        ++sonuc.yeni;
        continue;
      }
      const auto r = t.getAll(
          "SELECT id, durum, (SELECT count(*) FROM baski_isi_partileri p WHERE p.is_id = j.id) AS adet"
          " FROM baski_isleri j WHERE j.business_id = ? AND j.deleted_at IS NULL AND COALESCE(j.arsiv, 0) = 0"
          " AND (j.id = ? OR j.ilk_gonderim_id = ?) ORDER BY j.created_at LIMIT 1",
          {b, a.isId, a.isId});
      if (r.empty()) continue;
      const std::string isId = metinVeyaBos(r[0], "id");
      t.execute("INSERT INTO baski_isi_partileri (id, business_id, is_id, gonderim_id, sira, created_at)"
                " VALUES (?, ?, ?, ?, ?, ?)",
                {base::uuid(), b, isId, a.partiId, r[0].sayi("adet").value_or(0), simdiMetin});
      t.execute("UPDATE baski_isleri SET hazir_at = ?, updated_at = ? WHERE id = ? AND durum = 'bekliyor'",
                {base::dateUtcMetin(a.yeniHazir), simdiMetin, isId});
      ++sonuc.eklenen;
    }
  });
  return sonuc;
}

void baskiPlanlayicisiniKur() {
  baskiPlanlayiciAyarla([](const std::string& b) { baskiUzlastir(b); });
}

}  // namespace tabvela::data::mutfak
