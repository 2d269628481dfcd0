/*
 * Plays the part of a delivery platform out of database tables instead of a remote service. Each
 * adapter call first checks the connection's keys against an account opened by hesapAc, then works
 * on that account's rows. siparisUret and iptalEt act from the platform's side, and what they
 * write reaches the backend through siparisleriCek. Commands change the same order rows, while
 * hataAyarla plans failures that komutGonder uses up. The adapter object holds no state of its
 * own, so one shared instance serves every connection.
 */
#include "server/src/platform/sanal.h"

#include <openssl/rand.h>

#include <map>

#include "app/base/sha256.h"
#include "app/base/uuid.h"

namespace tabvela::sunucu::platform::sanal {

using json = nlohmann::json;

namespace {

// Gives two lowercase hex digits per random byte, so rastgele(6) is 12 characters long.
std::string rastgele(int bayt) {
  std::string h(bayt, '\0');
  // RAND_bytes returns 1 only on success; going on after a failure could hand out a predictable
  // key.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(h.data()), bayt) != 1) throw std::runtime_error("rastgele bayt yok");
  static const char* ONALTI = "0123456789abcdef";
  std::string o;
  for (unsigned char c : h) {
    o += ONALTI[c >> 4];
    o += ONALTI[c & 15];
  }
  return o;
}

// hesapAc stores this digest and hesapDogrula compares against it, so a change here locks out the
// accounts already stored.
std::string ozet(const std::string& s) { return base::onaltilik(base::sha256(s)); }

// The account the connection's keys name, or why they do not.
std::string hesapDogrula(db::Baglanti& b, const Baglanti& k) {
  // A key that is absent or not a string goes into the comparison as empty text instead of raising
  // a JSON type error.
  const auto metin = [&](const char* ad) {
    const auto it = k.anahtarlar.find(ad);
    return it != k.anahtarlar.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string magaza = metin("supplier_id");
  auto r = b.calistir("SELECT api_anahtari, sir_ozeti FROM sanal_platform_hesaplari WHERE magaza_id = $1 AND business_id = $2",
                      {magaza, k.businessId});
  // The row count must be tested first, since without a row there is nothing to read. An unknown
  // store, another business's store, a wrong key and a wrong secret all end in the same message.
  if (!r.satirSayisi() || r.metin(0, 0) != metin("api_key") || r.metin(0, 1) != ozet(metin("api_secret")))
    throw KimlikHatasi("Sanal platform: satıcı ID, API anahtarı ya da sırrı geçersiz.");
  return magaza;
}

class SanalSaglayici : public Saglayici {
 public:
  std::vector<DisSiparis> siparisleriCek(db::Baglanti& b, const Baglanti& k, const std::string& sonra) override {
    const std::string magaza = hesapDogrula(b, k);
    // An empty `sonra` is bound as NULL and lifts the time limit. Otherwise the window reaches
    // back 5 seconds: with `sonra` at 12:00:10, changes after 12:00:05 come again, which also
    // catches a row stamped earlier but committed late. Callers must therefore expect the same
    // order twice. Oldest changes come first, so the 200-row cut holds back the newest.
    auto r = b.calistir(
        "SELECT id, kod, durum, degisim_at, veri FROM sanal_platform_siparisleri WHERE magaza_id = $1"
        " AND ($2::timestamptz IS NULL OR degisim_at > $2::timestamptz - interval '5 seconds')"
        " ORDER BY degisim_at, id LIMIT 200",
        {magaza, sonra.empty() ? std::optional<std::string>() : sonra});
    std::vector<DisSiparis> o;
    for (int i = 0; i < r.satirSayisi(); ++i)
      o.push_back({r.metin(i, 0), r.metin(i, 1), r.metin(i, 2), r.metin(i, 3), json::parse(r.metin(i, 4))});
    return o;
  }
  std::vector<Magaza> magazalar(db::Baglanti& b, const Baglanti& k) override {
    // An account has a single store, and its id is the verified supplier_id itself.
    return {{hesapDogrula(b, k), "Sanal mağaza"}};
  }
  void komutGonder(db::Baglanti& b, const Baglanti& k, const DisKomut& c) override {
    const std::string magaza = hesapDogrula(b, k);
    // Uses up one planned failure in the same statement that looks for it: with kalan at 2, two
    // sends throw and the third goes through. It runs before the command has any effect, so a
    // failed send changes no order and is not recorded. If the caller rolls back its transaction
    // on the throw, the count comes back too.
    auto h = b.calistir(
        "UPDATE sanal_platform_hatalari SET kalan = kalan - 1 WHERE magaza_id = $1 AND tur = $2 AND kalan > 0"
        " RETURNING mesaj",
        {magaza, c.tur});
    if (h.satirSayisi()) throw GeciciHata(h.metin(0, 0));
    if (c.disSiparisId) {
      auto s = b.calistir("SELECT durum FROM sanal_platform_siparisleri WHERE id = $1 AND magaza_id = $2",
                          {*c.disSiparisId, magaza});
      if (!s.satirSayisi()) throw Reddedildi("Sipariş platformda bulunamadı.");
      const std::string durum = s.metin(0, 0);
      // Both statuses are final. 'reddet' below sets UnSupplied itself, so a second 'reddet' for
      // the same order is refused here.
      if (durum == "Cancelled" || durum == "UnSupplied") throw Reddedildi("Sipariş platformda iptal edildi.");
      static const std::map<std::string, std::string> YENI = {
          {"kabul", "Picking"}, {"hazir", "Invoiced"}, {"yolda", "Shipped"}, {"teslim", "Delivered"}, {"reddet", "UnSupplied"}};
      // Only the kinds in this table apply to an order; 'magaza_ac' sent with an order id is
      // refused, not run on the store.
      const auto it = YENI.find(c.tur);
      if (it == YENI.end()) throw Reddedildi("Bu komut bir siparişe gönderilmez.");
      // The new degisim_at makes the next siparisleriCek return the order with its new status.
      b.calistir("UPDATE sanal_platform_siparisleri SET durum = $2, degisim_at = clock_timestamp() WHERE id = $1",
                 {*c.disSiparisId, it->second});
    } else if (c.tur == "magaza_ac" || c.tur == "magaza_kapat") {
      b.calistir("UPDATE sanal_platform_hesaplari SET magaza_acik = $2 WHERE magaza_id = $1",
                 {magaza, c.tur == "magaza_ac" ? "true" : "false"});
    } else if (c.tur == "calisma_saatleri") {
      b.calistir("UPDATE sanal_platform_hesaplari SET calisma_saatleri = $2 WHERE magaza_id = $1",
                 {magaza, c.parametre.dump()});
    } else {
      // Order kinds such as 'kabul' also end here when they come without an order id.
      throw Reddedildi("Bilinmeyen komut.");
    }
    // Reached only by accepted commands, since each refusal above throws. Store commands leave
    // dis_siparis_id null.
    b.calistir("INSERT INTO sanal_platform_komutlari (magaza_id, dis_siparis_id, tur, parametre) VALUES ($1, $2, $3, $4)",
               {magaza, c.disSiparisId, c.tur, c.parametre.dump()});
  }
  void menuGonder(db::Baglanti& b, const Baglanti& k, const json& menu) override {
    const std::string magaza = hesapDogrula(b, k);
    // Does not pass through komutGonder, so failures planned with hataAyarla do not affect a menu
    // push.
    b.calistir("INSERT INTO sanal_platform_komutlari (magaza_id, tur, parametre) VALUES ($1, 'menu', $2)",
               {magaza, menu.dump()});
  }
};

}  // namespace

Hesap hesapAc(db::Baglanti& b, const std::string& businessId) {
  Hesap h{"sanal-" + rastgele(6), "ak_" + rastgele(12), "as_" + rastgele(24)};
  // Only the digest of the secret is stored; the returned Hesap is the one place the plain secret
  // can be read.
  b.calistir("INSERT INTO sanal_platform_hesaplari (magaza_id, business_id, api_anahtari, sir_ozeti) VALUES ($1, $2, $3, $4)",
             {h.magazaId, businessId, h.apiAnahtari, ozet(h.apiSirri)});
  return h;
}

std::string siparisUret(db::Baglanti& b, const std::string& magazaId, bool kapida) {
  // Picks at most two live, active, priced products by name; a null aktif counts as active and a
  // null tip as 'urun'.
  auto u = b.calistir(
      "SELECT p.id, p.ad, coalesce(p.fiyat, 0) FROM products p JOIN sanal_platform_hesaplari h ON h.business_id = p.business_id"
      " WHERE h.magaza_id = $1 AND p.deleted_at IS NULL AND coalesce(p.aktif, 1) = 1"
      "   AND coalesce(p.tip, 'urun') = 'urun' AND coalesce(p.fiyat, 0) > 0 ORDER BY p.ad, p.id LIMIT 2",
      {magazaId});
  auto say = b.calistir("SELECT count(*) + 1 FROM sanal_platform_siparisleri WHERE magaza_id = $1", {magazaId});
  // The first order of an account counts as 1 and gets S1001.
  const std::string kod = "S" + std::to_string(1000 + std::stoi(say.metin(0, 0)));
  json kalemler = json::array();
  int64_t toplam = 0;
  for (int i = 0; i < u.satirSayisi(); ++i) {
    const int64_t fiyat = std::stoll(u.metin(i, 2)), miktar = i == 0 ? 2 : 1;
    json k = {{"dis_urun_id", u.metin(i, 0)}, {"ad", u.metin(i, 1)}, {"birim_fiyat", fiyat}, {"miktar", miktar},
              {"not", i == 0 ? json("Az acılı") : json(nullptr)}, {"secenekler", json::array()}};
    // The option is priced per unit as well. With products at 10000 and 4000 the sum is 2 * 10000
    // + 2 * 500 + 4000 = 25000.
    toplam += fiyat * miktar;
    if (i == 0) {
      // An option the seller has not matched to a product of its own.
      k["secenekler"].push_back({{"dis_urun_id", "sanal-ekstra-sos"}, {"ad", "Ekstra sos"}, {"birim_fiyat", 500}});
      toplam += 500 * miktar;
    }
    kalemler.push_back(k);
  }
  // A business without a suitable product still gets an order, and kalemler[0] below is sure to
  // exist.
  if (kalemler.empty()) {
    kalemler.push_back({{"dis_urun_id", "sanal-menu"}, {"ad", "Günün menüsü"}, {"birim_fiyat", 25000}, {"miktar", 1},
                        {"not", nullptr}, {"secenekler", json::array()}});
    toplam = 25000;
  }
  // A tenth of one unit of the first item, without its option or quantity, rounded down: 10000
  // gives 1000, so the 25000 above becomes a total of 24000.
  const int64_t indirim = kalemler[0]["birim_fiyat"].get<int64_t>() / 10;
  const json veri = {
      {"kaynak_uygulama", "sanal"},
      {"kaynak_adi", "Sanal Yemek"},
      {"teslimat", kapida ? "kendi" : "platform"},
      {"gelal", false},
      {"musteri", {{"ad", kapida ? "Deniz Yılmaz" : "Ece Şahin"}, {"telefon", "0850 000 00 00"},
                   {"adres", "Sanal Mah. Deneme Sok. No 1"}, {"kod", kod.substr(1)}}},
      {"odeme", {{"tur", kapida ? "PAY_WITH_ON_DELIVERY" : "PAY_WITH_CARD"}, {"alt", kapida ? json("CASH") : json(nullptr)}}},
      {"kalemler", kalemler},
      {"indirimler", json::array({{{"ad", "Platform indirimi"}, {"tutar", indirim}}})},
      {"toplam", toplam - indirim}};
  const std::string id = base::uuid();
  // durum is not given, so a new order starts with the column's default.
  b.calistir("INSERT INTO sanal_platform_siparisleri (id, magaza_id, kod, veri, degisim_at) VALUES ($1, $2, $3, $4, clock_timestamp())",
             {id, magazaId, kod, veri.dump()});
  return id;
}

void iptalEt(db::Baglanti& b, const std::string& magazaId, const std::string& disSiparisId) {
  // An order id that does not belong to the store matches no row and passes silently. The fresh
  // degisim_at carries the cancellation into the next pull.
  b.calistir("UPDATE sanal_platform_siparisleri SET durum = 'Cancelled', degisim_at = clock_timestamp()"
             " WHERE id = $1 AND magaza_id = $2",
             {disSiparisId, magazaId});
}

void hataAyarla(db::Baglanti& b, const std::string& magazaId, const std::string& tur, int kez, const std::string& mesaj) {
  // A second call for the same kind replaces the remaining count instead of adding to it, and a
  // `kez` of 0 ends the failures.
  b.calistir("INSERT INTO sanal_platform_hatalari (magaza_id, tur, kalan, mesaj) VALUES ($1, $2, $3, $4)"
             " ON CONFLICT (magaza_id, tur) DO UPDATE SET kalan = excluded.kalan, mesaj = excluded.mesaj",
             {magazaId, tur, std::to_string(kez), mesaj});
}

Saglayici& saglayici() {
  static SanalSaglayici s;
  return s;
}

}  // namespace tabvela::sunucu::platform::sanal

namespace tabvela::sunucu::platform {

Saglayici& saglayiciBul(const std::string& platform) {
  if (platform == "sanal") return sanal::saglayici();
  // GeciciHata rather than Reddedildi marks the command as one to retry, not as refused for good.
  throw GeciciHata("Bu platformun bağlantısı bu sunucuda çalışmıyor.");
}

}  // namespace tabvela::sunucu::platform
