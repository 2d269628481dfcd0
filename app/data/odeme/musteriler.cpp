#include "app/data/odeme/musteriler.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/yerel/yerel_db.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::odeme {
namespace {

using json = nlohmann::json;

using cevrimici::metinOku;

ui::Soz<json> musterileriGetir(std::string isletme) {
  co_return co_await hub::sorguSonucu(sunucu::backend()
                                          .tablo("musteriler")
                                          .sec(cevrimici::kolonAdlari(cevrimici::kolonlar(MUSTERI_KOLONLARI)))
                                          .esit("business_id", isletme)
                                          .bos("deleted_at")
                                          .sirala("ad"));
}

ui::Soz<json> bakiyeleriGetir(std::string isletme) {
  co_return co_await hub::sorguSonucu(
      sunucu::backend().rpc("web_customer_balances", json{{"p_business_id", isletme}}.dump()));
}

// A 0/1 column (its default when missing or null).
bool bayrak(const Deger& d) { return cevrimici::sayiOku(d).value_or(0) != 0; }

json belki(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

// The stored columns of a cleaned record.
json musteriKolonlari(const Musteri& m) {
  return {{"ad", m.ad},
          {"soyad", belki(m.soyad)},
          {"firma", belki(m.firma)},
          {"tel", belki(m.tel)},
          {"tel2", belki(m.tel2)},
          {"eposta", belki(m.eposta)},
          {"vergi_no", belki(m.vergiNo)},
          {"uye_no", belki(m.uyeNo)},
          {"sehir", belki(m.sehir)},
          {"posta_kodu", belki(m.postaKodu)},
          {"adres", belki(m.adres)},
          {"not_", belki(m.not_)},
          {"eposta_izin", m.epostaIzin ? 1 : 0}};
}

}  // namespace

std::string musteriTamAd(const Musteri& m) {
  const std::string ad(base::kirp(m.ad)), soyad(base::kirp(m.soyad.value_or("")));
  if (ad.empty()) return soyad;
  return soyad.empty() ? ad : ad + " " + soyad;
}

Musteri musteriTemizle(Musteri m) {
  auto t = [](std::optional<std::string>& s) {
    if (!s) return;
    const std::string k(base::kirp(*s));
    if (k.empty()) s.reset();
    else *s = k;
  };
  m.ad = std::string(base::kirp(m.ad));
  for (auto* s : {&m.soyad, &m.tel, &m.uyeNo, &m.tel2, &m.eposta, &m.sehir, &m.adres, &m.not_, &m.firma, &m.vergiNo,
                  &m.postaKodu})
    t(*s);
  return m;
}

std::vector<Musteri> musterilerOku(const Satirlar& satirlar) {
  std::vector<Musteri> o;
  for (const auto& r : satirlar) {
    const auto id = metinOku(r["id"]);
    if (!id) continue;
    Musteri m{*id, metinOku(r["ad"]).value_or(""), metinOku(r["soyad"]), metinOku(r["tel"]), metinOku(r["uye_no"])};
    m.tel2 = metinOku(r["tel2"]);
    m.eposta = metinOku(r["eposta"]);
    m.sehir = metinOku(r["sehir"]);
    m.adres = metinOku(r["adres"]);
    m.not_ = metinOku(r["not_"]);
    m.firma = metinOku(r["firma"]);
    m.vergiNo = metinOku(r["vergi_no"]);
    m.postaKodu = metinOku(r["posta_kodu"]);
    m.epostaIzin = bayrak(r["eposta_izin"]);
    m.aktif = bayrak(r["aktif"]);
    o.push_back(std::move(m));
  }
  return o;
}

std::map<std::string, int64_t> bakiyelerOku(const Satirlar& satirlar) {
  std::map<std::string, int64_t> o;
  for (const auto& r : satirlar) {
    const auto id = metinOku(r["musteri_id"]);
    const auto* b = std::get_if<int64_t>(&r["bakiye"]);
    if (id && b) o[*id] = *b;
  }
  return o;
}

MusteriListesi useMusteriler(ui::Ctx& c, const std::string& isletmeId, bool bakiyeli, bool etkin) {
  const bool acik = etkin && !isletmeId.empty();
  const auto m = cevrimici::useSunucuSatirlari(c, [isletmeId] { return musterileriGetir(isletmeId); },
                                               MUSTERI_KOLONLARI, std::tuple{isletmeId}, hub::ARALIK_NORMAL, acik);
  const auto b = cevrimici::useSunucuSatirlari(c, [isletmeId] { return bakiyeleriGetir(isletmeId); },
                                               BAKIYE_KOLONLARI, std::tuple{isletmeId}, hub::ARALIK_NORMAL,
                                               acik && bakiyeli);
  return {cevrimici::satirlariOku(c, m, musterilerOku), cevrimici::satirlariOku(c, b, bakiyelerOku),
          m.yuklendi && (!bakiyeli || b.yuklendi)};
}

ui::Soz<std::string> addMusteri(std::string id, std::string isletmeId, std::string ad,
                                std::optional<std::string> soyad) {
  if (id.empty()) throw std::invalid_argument("müşterinin kimliği boş");
  json r = {{"id", id}, {"business_id", isletmeId}, {"ad", ad}, {"aktif", 1}};
  r["soyad"] = soyad ? json(*soyad) : json(nullptr);
  co_await hub::yazVeYenile(sunucu::backend().tablo("musteriler").kayitEkle(r.dump()));
  co_return id;
}

ui::Soz<std::string> addMusteri(std::string id, std::string isletmeId, Musteri m) {
  if (id.empty()) throw std::invalid_argument("müşterinin kimliği boş");
  json r = musteriKolonlari(musteriTemizle(std::move(m)));
  r["id"] = id;
  r["business_id"] = isletmeId;
  r["aktif"] = 1;
  r["created_at"] = hub::sunucuZamanMetni(simdiUtc());
  co_await hub::yazVeYenile(sunucu::backend().tablo("musteriler").kayitEkle(r.dump()));
  co_return id;
}

ui::Soz<> updateMusteri(std::string isletmeId, Musteri m) {
  const std::string id = m.id;
  json r = musteriKolonlari(musteriTemizle(std::move(m)));
  r["updated_at"] = hub::sunucuZamanMetni(simdiUtc());
  auto q = sunucu::backend().tablo("musteriler");
  q.guncelle(r.dump()).esit("business_id", isletmeId).esit("id", id);
  co_await hub::yazVeYenile(q);
}

}  // namespace tabvela::data::odeme
