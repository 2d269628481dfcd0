#include "server/src/grup/gonderim.h"

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/data/mutfak/baski_plani.h"
#include "server/src/app/gunluk.h"
#include "server/src/db/havuz.h"

namespace tabvela::sunucu::grup {
namespace {

namespace mutfak = data::mutfak;
using Parametreler = std::vector<std::optional<std::string>>;

// The held lines of groups and their timers. $1 the time (empty: now), $2 one
// group or null for all, $3 the most groups. A line's time never lies ahead
// of now (a device clock running fast must not hold it longer), and a
// negative setting counts as 0.
constexpr const char* VADESI_GELENLER = R"(
WITH simdi AS (SELECT coalesce(nullif($1, '')::timestamptz, now()) AS an),
bekleyen AS (
  SELECT t.grup_id, t.business_id,
         min(least(coalesce(i.created_at, s.an), s.an)) AS ilk,
         max(least(coalesce(i.created_at, s.an), s.an)) AS son,
         min(greatest(coalesce(y.grup_siparis_ara_sn, 90), 0)) AS ara,
         min(greatest(coalesce(y.grup_siparis_toplam_sn, 360), 0)) AS toplam
    FROM simdi s
    CROSS JOIN order_items i
    JOIN tabs t ON t.id = i.tab_id AND t.business_id = i.business_id
    LEFT JOIN pos_yapilandirmalari y ON y.id = (
      SELECT x.id FROM pos_yapilandirmalari x
       WHERE x.business_id = t.business_id AND x.deleted_at IS NULL
         AND (coalesce(x.varsayilan, 0) = 1 OR x.id = t.yapilandirma_id)
       ORDER BY coalesce(x.varsayilan, 0) ASC, x.id LIMIT 1)
   WHERE i.gonderildi_at IS NULL AND i.deleted_at IS NULL AND i.durum IS DISTINCT FROM 'iptal'
     AND t.grup_id IS NOT NULL AND t.deleted_at IS NULL AND ($2::text IS NULL OR t.grup_id = $2)
   GROUP BY t.grup_id, t.business_id)
SELECT b.grup_id FROM bekleyen b
  CROSS JOIN simdi s
  JOIN siparis_gruplari g ON g.id = b.grup_id AND g.business_id = b.business_id AND g.deleted_at IS NULL
 WHERE s.an - b.son >= make_interval(secs => b.ara) OR s.an - b.ilk >= make_interval(secs => b.toplam)
 ORDER BY b.ilk, b.grup_id
 LIMIT $3)";

// A flag column as the device reads it: empty takes the default, else only 1 is on.
bool bayrak(const std::optional<std::string>& d, bool varsayilan) { return d ? *d == "1" : varsayilan; }

// The ids a centre keeps its tickets closed for: a JSON list of texts, also
// when stored as a JSON text of that list; anything else closes nothing.
std::vector<std::string> kapaliProfiller(const std::optional<std::string>& d) {
  std::vector<std::string> o;
  if (!d) return o;
  auto j = nlohmann::json::parse(*d, nullptr, false);
  if (j.is_string()) j = nlohmann::json::parse(j.get<std::string>(), nullptr, false);
  if (!j.is_array()) return o;
  for (const auto& e : j)
    if (e.is_string()) o.push_back(e.get<std::string>());
  return o;
}

std::vector<mutfak::PlanMerkezi> merkezler(db::Baglanti& t, const std::string& b) {
  auto r = t.calistir(
      "SELECT id, tum_kalemler, bilet_siparis, kapali_siparis_profilleri, yazdirma_profili_id FROM uretim_merkezleri"
      " WHERE business_id = $1 AND deleted_at IS NULL ORDER BY sira, ad, id",
      {b});
  std::vector<mutfak::PlanMerkezi> o;
  for (int i = 0; i < r.satirSayisi(); ++i)
    o.push_back({r.metin(i, 0), bayrak(r.deger(i, 1), false), bayrak(r.deger(i, 2), true),
                 kapaliProfiller(r.deger(i, 3)), r.deger(i, 4)});
  return o;
}

mutfak::BaskiKutuphanesi kutuphane(db::Baglanti& t, const std::string& b) {
  mutfak::BaskiKutuphanesi k;
  auto p = t.calistir("SELECT id, aktif FROM yazdirma_profilleri WHERE business_id = $1 AND deleted_at IS NULL", {b});
  for (int i = 0; i < p.satirSayisi(); ++i) k.profiller.push_back({p.metin(i, 0), bayrak(p.deger(i, 1), true)});
  auto g = t.calistir("SELECT profil_id, yazici_id, coalesce(sira, 0) FROM yazdirma_profili_yazici"
                      " WHERE business_id = $1 AND profil_id IS NOT NULL AND yazici_id IS NOT NULL",
                      {b});
  for (int i = 0; i < g.satirSayisi(); ++i)
    k.baglar.push_back({g.metin(i, 0), g.metin(i, 1), std::stoll(g.metin(i, 2))});
  auto y = t.calistir("SELECT id, aktif FROM yazicilar WHERE business_id = $1 AND deleted_at IS NULL", {b});
  for (int i = 0; i < y.satirSayisi(); ++i) k.yazicilar.push_back({y.metin(i, 0), bayrak(y.deger(i, 1), true)});
  return k;
}

struct Gonderilen {
  int kalem = 0, is = 0;
};

// Sends one due group; nothing when another pass holds it or it is no longer due.
Gonderilen grupGonder(db::Baglanti& t, const std::string& grup, const std::string& simdi) {
  Gonderilen o;
  auto g = t.calistir("SELECT business_id FROM siparis_gruplari WHERE id = $1 AND deleted_at IS NULL"
                      " FOR UPDATE SKIP LOCKED",
                      {grup});
  if (!g.satirSayisi()) return o;
  const std::string b = g.metin(0, 0);
  // Due as seen under the lock: a pass that went first has sent the lines.
  if (!t.calistir(VADESI_GELENLER, {simdi, grup, "1"}).satirSayisi()) return o;
  auto k = t.calistir(
      "SELECT i.id, i.tab_id, i.merkez_id, i.prep_station, t.order_profili_id FROM order_items i"
      " JOIN tabs t ON t.id = i.tab_id AND t.business_id = i.business_id"
      " WHERE t.grup_id = $1 AND t.business_id = $2 AND t.deleted_at IS NULL AND i.business_id = $2"
      " AND i.gonderildi_at IS NULL AND i.deleted_at IS NULL AND i.durum IS DISTINCT FROM 'iptal'"
      " ORDER BY t.acildi_at, t.id, i.created_at, i.id FOR UPDATE OF i",
      {grup, b});
  if (!k.satirSayisi()) return o;
  auto z = t.calistir(
      "SELECT (extract(epoch FROM a) * 1000)::bigint, a::text, gen_random_uuid()::text"
      " FROM (SELECT coalesce(nullif($1, '')::timestamptz, now()) AS a) x",
      {simdi});
  const base::ZamanMs ms = std::stoll(z.metin(0, 0));
  const std::string an = z.metin(0, 1), parti = z.metin(0, 2);

  // One batch for every bill of the group: the tickets of each centre hold
  // them all.
  std::string idler = "[";
  std::vector<mutfak::GonderimPartisi> partiler;
  for (int i = 0; i < k.satirSayisi(); ++i) {
    idler += (i ? "," : "") + nlohmann::json(k.metin(i, 0)).dump();
    const auto istasyon = k.deger(i, 3);
    if (!istasyon || *istasyon == "yok") continue;
    partiler.push_back({parti, k.metin(i, 1), k.deger(i, 2), ms, k.deger(i, 4)});
  }
  idler += "]";
  const auto adimlar =
      mutfak::baskiPlani(partiler, merkezler(t, b), kutuphane(t, b), {}, mutfak::KAPILI_AYAR, ms);
  // The tickets go first: a device that gets the sent lines already has
  // the jobs that cover them and plans none of its own.
  for (const auto& a : adimlar) {
    // A fresh batch joins no job: every step opens one, unless a job of
    // that bill, centre and batch is already there.
    if (a.tur != mutfak::PlanAdimi::Tur::Yeni) continue;
    auto is = t.calistir(
        "INSERT INTO baski_isleri (business_id, tip, tab_id, merkez_id, profil_id, ilk_gonderim_id, durum, deneme,"
        " yazici_sirasi, hazir_at, yeniden_basim, arsiv, created_at, updated_at)"
        " VALUES ($1, 'bilet', $2, $3, $4, $5, 'bekliyor', 0, 0, $6::timestamptz, 0, 0, $6::timestamptz,"
        " $6::timestamptz)"
        " ON CONFLICT (business_id, tab_id, (coalesce(merkez_id, '')), ilk_gonderim_id) WHERE deleted_at IS NULL"
        " DO NOTHING RETURNING id",
        {b, a.tabId, a.merkezId, a.profilId, a.bilet.id, an});
    if (!is.satirSayisi()) continue;
    for (size_t i = 0; i < a.bilet.partiler.size(); ++i)
      t.calistir("INSERT INTO baski_isi_partileri (business_id, is_id, gonderim_id, sira, created_at)"
                 " VALUES ($1, $2, $3, $4, $5::timestamptz)",
                 {b, is.metin(0, 0), a.bilet.partiler[i], std::to_string(i), an});
    ++o.is;
  }
  auto d = t.calistir(
      "UPDATE order_items SET gonderildi_at = $2::timestamptz, gonderim_id = $3, updated_at = $2::timestamptz"
      " WHERE id IN (SELECT jsonb_array_elements_text($1::jsonb)) AND gonderildi_at IS NULL RETURNING id",
      {idler, an, parti});
  o.kalem = d.satirSayisi();
  // The lowest course among them is fired, as a send from the till does.
  t.calistir(
      "UPDATE order_items SET hazirla_at = $2::timestamptz WHERE id IN (SELECT jsonb_array_elements_text($1::jsonb))"
      " AND hazirla_at IS NULL AND servis_sira = (SELECT min(servis_sira) FROM order_items"
      " WHERE id IN (SELECT jsonb_array_elements_text($1::jsonb)) AND servis_sira > 0)",
      {idler, an});
  t.calistir("UPDATE siparis_gruplari SET son_gonderim_at = $2::timestamptz, updated_at = $2::timestamptz WHERE id = $1",
             {grup, an});
  return o;
}

}  // namespace

AdimSonucu grupAdimi(db::Baglanti& b, const std::string& simdi, int sinir) {
  AdimSonucu s;
  auto adaylar = b.calistir(VADESI_GELENLER, {simdi, std::nullopt, std::to_string(sinir)});
  for (int i = 0; i < adaylar.satirSayisi(); ++i) {
    const std::string grup = adaylar.metin(i, 0);
    try {
      const Gonderilen g = db::islemde(b, [&](db::Baglanti& t) { return grupGonder(t, grup, simdi); });
      if (g.kalem) ++s.grup;
      s.kalem += g.kalem;
      s.is += g.is;
    } catch (const std::exception& e) {
      // The group stays held and is tried again on the next pass.
      gunluk("hata", "grup.gonderim", {{"grup", grup}, {"hata", e.what()}});
    }
  }
  return s;
}

struct Isci::Ic {
  std::string conninfo;
  int aralikSn = 60;
  std::atomic<bool> dur{false};
  std::thread t;

  void bekle(int ms) {
    for (int i = 0; i < ms / 100 && !dur; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  void calis() {
    while (!dur) {
      try {
        db::Baglanti b(conninfo);
        while (!dur) {
          grupAdimi(b);
          bekle(aralikSn * 1000);
        }
      } catch (const std::exception& e) {
        gunluk("uyari", "grup.isci", {{"hata", e.what()}});
        bekle(5000);
      }
    }
  }
};

Isci::Isci(std::string conninfo, int aralikSn) : ic_(std::make_unique<Ic>()) {
  ic_->conninfo = std::move(conninfo);
  ic_->aralikSn = aralikSn;
  ic_->t = std::thread([this] { ic_->calis(); });
}

Isci::~Isci() {
  ic_->dur = true;
  if (ic_->t.joinable()) ic_->t.join();
}

}  // namespace tabvela::sunucu::grup
