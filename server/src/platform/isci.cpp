/*
 * Moves orders from the delivery platforms into the database and queued commands back to them. A
 * pass of Isci first runs siparisleriCek, which asks each connection's provider for changes since
 * its stored cursor, updates known orders and hands unknown ones to yeniSiparis, and then
 * komutlariYurut, which claims due commands one by one and sends them. Everything that outlives a
 * pass is in the tables: the cursor and error count beside the keys, and the state, attempts and
 * last change of each command. A command is claimed in one transaction and sent in a second, so
 * the claim must be committed before the send starts.
 */
#include "server/src/platform/isci.h"

#include <nlohmann/json.hpp>

#include "app/base/uuid.h"
#include "server/src/app/arka_is.h"
#include "server/src/app/gunluk.h"
#include "server/src/db/havuz.h"
#include "server/src/platform/saglayici.h"

namespace tabvela::sunucu::platform {

using json = nlohmann::json;

// The first failure waits 5 s, the second 10, the seventh 320; the eighth would be 640 and is cut
// to 600. The loop stops once 600 is reached, so a large count cannot overflow, and 0 or less
// gives 5. The claim query in komutlariYurut computes the same pause in SQL, so the two have to
// change together.
int beklemeSn(int deneme) {
  int s = 5;
  for (int i = 1; i < deneme && s < 600; ++i) s *= 2;
  return std::min(s, 600);
}

namespace {

// Absent or broken text becomes an empty object, so later lookups find no key instead of throwing.
// Valid JSON of another kind, such as an array, is passed on as it is.
json jsonOku(const std::optional<std::string>& s) {
  if (!s) return json::object();
  json j = json::parse(*s, nullptr, false);
  return j.is_discarded() ? json::object() : j;
}
// A missing key, a null and a value of another type all give an empty string; nothing is
// converted.
std::string metin(const json& j, const char* ad) {
  const auto it = j.find(ad);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Keeps absent apart from empty: a missing or non-text field is nullopt, while "" stays an empty
// string.
std::optional<std::string> belki(const json& j, const char* ad) {
  const auto it = j.find(ad);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
// Only JSON integers count: 12.5 and "12" both give 0, as a missing field does.
int64_t tam(const json& j, const char* ad) {
  const auto it = j.find(ad);
  return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// A new order: its open bill and the order row, items matched to the
// business's products by id (an unknown one stays unmatched).
void yeniSiparis(db::Baglanti& t, const Baglanti& k, const DisSiparis& s, const std::optional<std::string>& profil,
                 bool otomatikKabul) {
  const json& v = s.veri;
  // Ids of items and of their options go into one list, so a single query finds all products of
  // the order.
  std::vector<std::string> idler;
  // An order without a usable item list still gets its bill and its row, with no items.
  const json kalemlerDis = v.contains("kalemler") && v["kalemler"].is_array() ? v["kalemler"] : json::array();
  for (const auto& e : kalemlerDis) {
    idler.push_back(metin(e, "dis_urun_id"));
    if (e.contains("secenekler") && e["secenekler"].is_array())
      for (const auto& a : e["secenekler"]) idler.push_back(metin(a, "dis_urun_id"));
  }
  // The business filter keeps a platform id from matching a product of another business.
  auto r = t.calistir("SELECT id, coalesce(alkollu, 0) FROM products WHERE business_id = $1"
                      " AND id IN (SELECT jsonb_array_elements_text($2::jsonb))",
                      {k.businessId, json(idler).dump()});
  std::map<std::string, bool> urunler;
  for (int i = 0; i < r.satirSayisi(); ++i) urunler[r.metin(i, 0)] = r.metin(i, 1) != "0";
  bool eksik = false, alkol = false;
  // Besides giving the product id or null, this raises the order's two flags: one unmatched item
  // or option sets eksik, one matched alcoholic product sets alkol. They are final only when the
  // loop below has passed every item, so the order row must be written after it.
  const auto eslestir = [&](const json& e) -> json {
    const std::string id = metin(e, "dis_urun_id");
    const auto it = urunler.find(id);
    if (it == urunler.end()) {
      eksik = true;
      return nullptr;
    }
    alkol = alkol || it->second;
    return id;
  };
  json kalemler = json::array();
  int sira = 0;
  for (const auto& e : kalemlerDis) {
    // tam gives 0 for a missing quantity, which is raised to 1 here, as a negative one is.
    // Numbering starts at 0 and follows the platform's order.
    json k2 = {{"sira", sira++},           {"product_id", eslestir(e)},        {"urun_ad", metin(e, "ad")},
               {"birim_fiyat", tam(e, "birim_fiyat")}, {"miktar", std::max<int64_t>(1, tam(e, "miktar"))},
               {"not_", belki(e, "not") ? json(*belki(e, "not")) : json(nullptr)}, {"cocuklar", json::array()}};
    if (e.contains("secenekler") && e["secenekler"].is_array())
      for (const auto& a : e["secenekler"])
        k2["cocuklar"].push_back(
            {{"product_id", eslestir(a)}, {"urun_ad", metin(a, "ad")}, {"birim_fiyat", tam(a, "birim_fiyat")}});
    kalemler.push_back(k2);
  }
  // A missing customer or payment becomes an empty object, so each field read from it below is
  // simply absent.
  const json musteri = v.value("musteri", json::object()), odeme = v.value("odeme", json::object());
  const bool gelal = v.value("gelal", false);
  // Made here because both inserts need it: as the bill's id and as the order's tab_id.
  const std::string tabId = base::uuid();
  // The bill starts as 'bekliyor' even when the order is accepted automatically; that is recorded
  // only by kabul_at on the order row.
  t.calistir(
      "INSERT INTO tabs (id, business_id, durum, tip, paket_durum, siparis_no, musteri_ad, musteri_tel, adres,"
      " order_profili_id, acildi_at) VALUES ($1, $2, 'acik', $3, 'bekliyor', $4, $5, $6, $7, $8, now())",
      {tabId, k.businessId, gelal ? "gelal" : "paket", s.kod, belki(musteri, "ad"), belki(musteri, "telefon"),
       belki(musteri, "adres"), profil});
  // Any delivery value other than "kendi" is stored as "platform".
  t.calistir(
      "INSERT INTO platform_siparisleri (id, business_id, baglanti_id, platform, kaynak_uygulama, kaynak_adi,"
      " dis_siparis_id, dis_siparis_kodu, tab_id, dis_durum, dis_degisim_at, musteri_kodu, arama_telefonu,"
      " teslimat_modeli, gelal, odeme_turu, odeme_alt_turu, platform_toplam_kurus, indirimler, eslesme_eksik,"
      " alkol_uyarisi, kalemler, kabul_at, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10,"
      " $11::timestamptz, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, CASE WHEN $23 THEN now() END, now(), now())",
      {base::uuid(), k.businessId, k.id, k.platform, belki(v, "kaynak_uygulama"), belki(v, "kaynak_adi"), s.id, s.kod,
       tabId, s.durum, s.degisimAt, belki(musteri, "kod"), belki(musteri, "telefon"),
       metin(v, "teslimat") == "kendi" ? "kendi" : "platform", gelal ? "1" : "0", belki(odeme, "tur"),
       belki(odeme, "alt"), std::to_string(tam(v, "toplam")), v.value("indirimler", json::array()).dump(),
       eksik ? "1" : "0", alkol ? "1" : "0", kalemler.dump(), otomatikKabul ? "true" : "false"});
}

// Runs in the caller's transaction, so the caller must return normally afterwards for the count to
// be kept. The cursor is left alone, and the next pull asks for the same span again.
void cekimBasarisiz(db::Baglanti& t, const std::string& id, const std::string& hata) {
  t.calistir("UPDATE platform_baglanti_anahtarlari SET ardisik_hata = ardisik_hata + 1, son_hata = $2 WHERE baglanti_id = $1",
             {id, hata});
}

}  // namespace

CekimSonucu siparisleriCek(db::Baglanti& b) {
  CekimSonucu o;
  auto baglantilar = b.calistir(
      "SELECT pb.id FROM platform_baglantilari pb JOIN platform_baglanti_anahtarlari a ON a.baglanti_id = pb.id"
      " WHERE pb.deleted_at IS NULL ORDER BY pb.id");
  for (int i = 0; i < baglantilar.satirSayisi(); ++i) {
    const std::string id = baglantilar.metin(i, 0);
    try {
      db::islemde(b, [&](db::Baglanti& t) {
        // Another server pulling this connection now: its turn.
        if (t.calistir("SELECT pg_try_advisory_xact_lock(hashtext('platform-cek|' || $1))", {id}).metin(0, 0) != "t")
          return;
        // The connection is read again under a row lock on its keys, because it may have changed
        // since the list was made. The lock holds off changes to the keys and the cursor until
        // this pull ends.
        auto r = t.calistir(
            "SELECT pb.business_id, coalesce(pb.platform, ''), a.anahtarlar::text, pb.order_profili_id,"
            " coalesce(pb.otomatik_kabul, 0) = 1, a.son_cekim_at::text FROM platform_baglantilari pb"
            " JOIN platform_baglanti_anahtarlari a ON a.baglanti_id = pb.id WHERE pb.id = $1 FOR UPDATE OF a",
            {id});
        if (!r.satirSayisi()) return;
        const Baglanti k{id, r.metin(0, 0), r.metin(0, 1), jsonOku(r.deger(0, 2))};
        std::vector<DisSiparis> gelen;
        try {
          // The cursor is empty until a first pull has stored one.
          gelen = saglayiciBul(k.platform).siparisleriCek(t, k, r.deger(0, 5).value_or(""));
        } catch (const KimlikHatasi& e) {
          // Written only on the first failure of this kind, so updated_at keeps showing when the
          // state began. The return below, instead of a rethrow, lets this transaction commit the
          // state and the error count.
          t.calistir("UPDATE platform_baglantilari SET durum = 'kimlik_hatasi', durum_aciklama = $2, updated_at = now()"
                     " WHERE id = $1 AND durum IS DISTINCT FROM 'kimlik_hatasi'",
                     {id, e.what()});
          cekimBasarisiz(t, id, e.what());
          ++o.hatali;
          return;
        } catch (const GeciciHata& e) {
          // A platform that does not answer: pulled again on the next pass.
          gunluk("uyari", "platform.cekim", {{"baglanti", id}, {"hata", e.what()}});
          cekimBasarisiz(t, id, e.what());
          ++o.hatali;
          return;
        }
        // Starts from the old cursor, which stays when nothing came. Each order then overwrites
        // it, so the last one in the list decides and the provider's list has to run from the
        // oldest change to the newest.
        std::string son = r.deger(0, 5).value_or("");
        for (const auto& s : gelen) {
          // No updated row can mean an unchanged order or an unknown one; the SELECT below tells
          // them apart. An order pulled twice with the same state is found there and is neither
          // inserted nor counted.
          auto var = t.calistir("UPDATE platform_siparisleri SET dis_durum = $3, dis_degisim_at = $4::timestamptz,"
                                " updated_at = now() WHERE baglanti_id = $1 AND dis_siparis_id = $2"
                                " AND dis_durum IS DISTINCT FROM $3 RETURNING 1",
                                {id, s.id, s.durum, s.degisimAt});
          if (var.satirSayisi()) ++o.guncellenen;
          else if (!t.calistir("SELECT 1 FROM platform_siparisleri WHERE baglanti_id = $1 AND dis_siparis_id = $2",
                               {id, s.id}).satirSayisi()) {
            yeniSiparis(t, k, s, r.deger(0, 3), r.metin(0, 4) == "t");
            ++o.yeni;
          }
          son = s.degisimAt;
        }
        // The cursor moves in the transaction that stores the orders, so a failure undoes both and
        // the orders are pulled again. nullif covers a first pull that brought nothing.
        t.calistir("UPDATE platform_baglanti_anahtarlari SET son_cekim_at = nullif($2, '')::timestamptz,"
                   " son_basarili_at = now(), ardisik_hata = 0, son_hata = NULL WHERE baglanti_id = $1",
                   {id, son});
        // A good pull ends only the key error; a connection in another state, such as
        // 'durduruldu', keeps it.
        t.calistir("UPDATE platform_baglantilari SET durum = 'aktif', durum_aciklama = NULL, updated_at = now()"
                   " WHERE id = $1 AND durum = 'kimlik_hatasi'",
                   {id});
      });
    } catch (const std::exception& e) {
      // The connection's transaction has been rolled back, its cursor included. ardisik_hata is
      // not raised on this path; the failure shows in the log and in the result.
      ++o.hatali;
      gunluk("uyari", "platform.cekim", {{"baglanti", id}, {"hata", e.what()}});
    }
  }
  return o;
}

YurutmeSonucu komutlariYurut(db::Baglanti& b, const std::string& simdi) {
  YurutmeSonucu o;
  // Without a given time the queries fall back to the database's now(), so the servers need no
  // common clock.
  const std::optional<std::string> zaman = simdi.empty() ? std::optional<std::string>() : simdi;
  // At most 100 commands a call; what is left waits for the next pass, after another pull.
  for (int n = 0; n < 100; ++n) {
    // Claimed in a short transaction of its own, so the state shows while it is sent.
    auto c = db::islemde(b, [&](db::Baglanti& t) {
      // Takes the oldest command that is due: a waiting one, a failed one whose pause is over, or
      // one left in 'gonderiliyor' for more than 5 minutes because its sender did not finish. SKIP
      // LOCKED lets another server take the next row instead of waiting. The attempt is counted at
      // the claim, so an interrupted send counts too, and updated_at becomes the start of the 5
      // minutes.
      return t.calistir(
          "UPDATE platform_komutlari c SET durum = 'gonderiliyor', deneme = coalesce(c.deneme, 0) + 1,"
          " updated_at = coalesce($1::timestamptz, now())"
          // Only a connection with keys can send; the others' commands wait for them.
          " WHERE c.id = (SELECT k.id FROM platform_komutlari k"
          "   JOIN platform_baglanti_anahtarlari a ON a.baglanti_id = k.baglanti_id AND a.business_id = k.business_id"
          "  WHERE (k.durum = 'bekliyor'"
          "   OR (k.durum = 'hata' AND k.updated_at + make_interval(secs => least(600, 5 * power(2, greatest(coalesce(k.deneme, 1), 1) - 1)))"
          "       <= coalesce($1::timestamptz, now()))"
          "   OR (k.durum = 'gonderiliyor' AND k.updated_at < coalesce($1::timestamptz, now()) - interval '5 minutes'))"
          "   ORDER BY k.created_at, k.id LIMIT 1 FOR UPDATE OF k SKIP LOCKED)"
          " RETURNING c.id, c.business_id, c.baglanti_id, c.platform_siparis_id, c.tur, coalesce(c.parametre::text, '{}')",
          {zaman});
    });
    if (!c.satirSayisi()) break;
    const std::string id = c.metin(0, 0), tur = c.metin(0, 4);
    const auto siparis = c.deger(0, 3);
    std::string sonuc;
    try {
      sonuc = db::islemde(b, [&](db::Baglanti& t) -> std::string {
        // For 'hata' the updated_at written here starts the pause, so it has to use the same time
        // source as the claim query.
        const auto yaz = [&](const char* durum, const std::optional<std::string>& hata) {
          t.calistir("UPDATE platform_komutlari SET durum = $2, son_hata = $3, sonuc_at = now(), updated_at = coalesce($4::timestamptz, now())"
                     " WHERE id = $1",
                     {id, durum, hata, zaman});
        };
        std::optional<std::string> disId;
        // A command without an order has nothing to be doubled against and goes out with no order
        // id.
        if (siparis) {
          // One command of a kind reaches the platform per order, whoever queued it twice.
          t.calistir("SELECT pg_advisory_xact_lock(hashtext('platform-komut|' || $1 || '|' || $2))", {*siparis, tur});
          // The lock above lasts until this transaction ends, so a second server waits there until
          // the first has written its outcome. Of two queued accepts the first is sent; the second
          // finds it 'tamam' and is marked done unsent.
          if (t.calistir("SELECT 1 FROM platform_komutlari WHERE platform_siparis_id = $1 AND tur = $2 AND durum = 'tamam'"
                         " AND id <> $3",
                         {*siparis, tur, id}).satirSayisi()) {
            yaz("tamam", std::nullopt);
            return "tekrar";
          }
          auto s = t.calistir("SELECT dis_siparis_id FROM platform_siparisleri WHERE id = $1", {*siparis});
          if (s.satirSayisi()) disId = s.deger(0, 0);
        }
        // The keys can be removed between the claim and this read. The left join still finds the
        // connection then, and jsonOku turns the missing keys into an empty object.
        auto k = t.calistir(
            "SELECT pb.business_id, coalesce(pb.platform, ''), a.anahtarlar::text FROM platform_baglantilari pb"
            " LEFT JOIN platform_baglanti_anahtarlari a ON a.baglanti_id = pb.id WHERE pb.id = $1 AND pb.business_id = $2",
            {c.deger(0, 2), c.metin(0, 1)});
        // 'reddedildi' is not among the states the claim query takes, so this command is not tried
        // again.
        if (!k.satirSayisi()) {
          yaz("reddedildi", "Platform bağlantısı bulunamadı.");
          return "red";
        }
        // The connection id cannot be null here, because the claim query joins on it.
        const Baglanti bg{*c.deger(0, 2), k.metin(0, 0), k.metin(0, 1), jsonOku(k.deger(0, 2))};
        try {
          // A refusal is final, a temporary failure is left for a retry. Both handlers return a
          // word instead of rethrowing, so that what yaz wrote is committed.
          saglayiciBul(bg.platform).komutGonder(t, bg, {tur, disId, jsonOku(c.deger(0, 5))});
        } catch (const Reddedildi& e) {
          yaz("reddedildi", std::string(e.what()));
          return "red";
        } catch (const GeciciHata& e) {
          yaz("hata", std::string(e.what()));
          return "hata";
        }
        yaz("tamam", std::nullopt);
        // coalesce keeps an earlier acceptance time, such as the one set when the order was
        // accepted automatically.
        if (tur == "kabul" && siparis)
          t.calistir("UPDATE platform_siparisleri SET kabul_at = coalesce(kabul_at, now()), updated_at = now() WHERE id = $1",
                     {*siparis});
        return "tamam";
      });
    } catch (const std::exception& e) {
      // The send itself broke (the database, a bad row): retried after the pause.
      gunluk("uyari", "platform.komut", {{"komut", id}, {"tur", tur}, {"hata", e.what()}});
      // The send's transaction was undone and the row still says 'gonderiliyor', so the failure is
      // written in a new one. If that fails too, the row stays as it is and the 5-minute rule of
      // the claim query picks it up.
      try {
        db::islemde(b, [&](db::Baglanti& t) {
          t.calistir("UPDATE platform_komutlari SET durum = 'hata', son_hata = 'Gönderilemedi; yeniden denenecek.',"
                     " updated_at = coalesce($2::timestamptz, now()) WHERE id = $1",
                     {id, zaman});
        });
      } catch (const std::exception&) {
      }
      sonuc = "hata";
    }
    if (sonuc == "tamam") ++o.gonderilen;
    else if (sonuc == "tekrar") ++o.tekrar;
    else if (sonuc == "red") ++o.reddedilen;
    else ++o.hatali;
  }
  return o;
}

Isci::Isci(std::string conninfo)
    : is_(std::make_unique<ArkaIs>("platform.isci", std::move(conninfo), "tabvela_platform", 2000, [](db::Baglanti& b) {
        siparisleriCek(b);
        komutlariYurut(b);
      })) {}

// Defined here because the header only declares ArkaIs, and unique_ptr needs the complete type to
// destroy it.
Isci::~Isci() = default;

}  // namespace tabvela::sunucu::platform
