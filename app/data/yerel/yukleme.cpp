/*
 * Turns the entries of one queued transaction into REST requests and judges each answer. siradaki
 * builds the request for the entry at i_ and sonuc takes its answer; the two are called in turn
 * until siradaki returns nothing. An entry that is done or refused moves i_ forward, while a
 * passing failure sets durdu_ and leaves i_ where it is. Refusals gather in redler_, and
 * redleriYaz stores such records in the inbox.
 */
#include "app/data/yerel/yukleme.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <set>

#include "app/base/tarih.h"
#include "app/base/utf8.h"
#include "app/base/uuid.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;

// Columns stored as text locally that the backend keeps as JSON.
bool jsonKolonu(const std::string& tablo, const std::string& kolon) {
  return (tablo == "order_items" && kolon == "secimler") || (tablo == "mali_belge_olaylari" && kolon == "veri") ||
         (tablo == "tabs" && (kolon == "fatura_talebi" || kolon == "okc_odeme_plani")) ||
         (tablo == "platform_komutlari" && kolon == "parametre");
}

json satir(const std::string& tablo, const std::string& id, const std::optional<std::string>& veri) {
  // Missing or unreadable data becomes an empty object, so the row then carries only its id.
  json j = veri ? json::parse(*veri, nullptr, false) : json::object();
  if (!j.is_object()) j = json::object();
  for (auto& [k, v] : j.items()) {
    if (!jsonKolonu(tablo, k) || !v.is_string()) continue;
    // The column holds JSON as text, so a stored string {"a":1} goes out as an object. Text that
    // does not parse goes out as null.
    json ic = json::parse(v.get<std::string>(), nullptr, false);
    v = ic.is_discarded() ? json(nullptr) : ic;
  }
  // Set last, so the entry's id wins over an id inside the data.
  j["id"] = id;
  return j;
}

std::set<std::string> kolonlar(const std::optional<std::string>& veri) {
  // A sorted set, so two rows with the same columns in another order compare equal. No data and
  // unreadable data both give an empty set.
  std::set<std::string> k;
  if (!veri) return k;
  const json j = json::parse(*veri, nullptr, false);
  if (j.is_object())
    for (const auto& [ad, v] : j.items()) k.insert(ad);
  return k;
}

// A stored value equals what we sent: times in either form, numbers by value.
bool ayniDeger(const json& gonderilen, const json& saklanan) {
  if (gonderilen.is_string() && saklanan.is_string()) {
    if (gonderilen == saklanan) return true;
    // Different texts are equal only when both parse as times and name the same instant; two plain
    // texts that differ stay different.
    const auto a = base::utcMetinDate(gonderilen.get<std::string>()), b = base::utcMetinDate(saklanan.get<std::string>());
    return a && b && *a == *b;
  }
  if (gonderilen.is_number() && saklanan.is_number()) return gonderilen.get<double>() == saklanan.get<double>();
  // A sent true matches a stored 1, and false matches 0.
  if (gonderilen.is_boolean() && saklanan.is_number()) return (gonderilen.get<bool>() ? 1 : 0) == saklanan.get<double>();
  return gonderilen == saklanan;
}

std::string hataMetni(const RestSonucu& s) { return (s.kod ? *s.kod + " " : std::string()) + s.mesaj; }

// Valid UTF-8: every character decodes (a real U+FFFD is its own three bytes).
bool utf8Gecerli(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    // The loop has no step of its own: utf8Oku moves i, so the start is kept to look at the bytes
    // it read.
    const size_t bas = i;
    if (base::utf8Oku(s, i) == 0xFFFD && s.compare(bas, 3, "\xEF\xBF\xBD") != 0) return false;
  }
  return true;
}

// Why the request body of an entry cannot be built, if it cannot: code and
// reason, as the inbox shows them.
std::optional<std::pair<std::string, std::string>> govdeHatasi(const YuklemeGirdisi& e) {
  if (!utf8Gecerli(e.kayitId) || (e.veri && !utf8Gecerli(*e.veri)))
    return std::pair<std::string, std::string>{"22021", "Gövde kurulamadı: metin geçerli UTF-8 değil."};
  // An entry without data, such as a delete, needs only a valid id.
  if (!e.veri) return std::nullopt;
  const json j = json::parse(*e.veri, nullptr, false);
  if (!j.is_object())
    return std::pair<std::string, std::string>{"22P02", "Gövde kurulamadı: değişikliğin verisi okunabilir bir JSON nesnesi değil."};
  return std::nullopt;
}

// SQLSTATE classes of passing trouble: connection, transaction rollback,
// insufficient resources, locks not available, operator intervention,
// system and internal errors.
bool geciciSinif(const std::string& kod) {
  static const std::set<std::string> S = {"08", "40", "53", "55", "57", "58", "XX"};
  // The class is the first two characters: 40001 is passing trouble, 23505 is not.
  return S.count(kod.substr(0, 2)) > 0;
}

bool sqlstateMi(const std::string& kod) {
  if (kod.size() != 5) return false;
  for (char c : kod)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool kaliciHataMi(const std::optional<std::string>& kod) {
  // These codes are refusals whatever the HTTP status is. A missing code never is.
  static const std::set<std::string> K = {"22P02", "23505", "23503", "23514", "23502", "23P01", "42501", "P0001"};
  return kod && K.count(*kod);
}

bool reddedildiMi(const RestSonucu& s) {
  if (s.basarili || !s.kod) return false;
  if (kaliciHataMi(s.kod)) return true;
  // Beyond the listed codes a refusal needs a 4xx status other than 408 and 429, a five-character
  // SQLSTATE and a class that is not passing. So 400 with 22003 is refused, while 409 with 40001
  // is tried again.
  const bool istemciHatasi = s.durum >= 400 && s.durum < 500 && s.durum != 408 && s.durum != 429;
  return istemciHatasi && sqlstateMi(*s.kod) && !geciciSinif(*s.kod);
}

void YuklemeOturumu::reddet(const std::string& kod, const std::string& mesaj) {
  const auto& e = islem_.girdiler[i_];
  if (gunluk_) gunluk_("[Sync] kalıcı hata, op ölü mektuba: " + e.tablo + " " + e.kayitId + ": " + kod + " " + mesaj);
  // A refused counter row gets no record, since redleriYaz would answer that record with another
  // counter row, which could be refused in turn. The record's id comes from the queue position, so
  // the same refusal keeps the same id when it comes up again.
  if (e.tablo != "senkron_red_sayac")
    redler_.push_back({"red:" + std::to_string(e.sira), e.op, e.tablo, e.kayitId, e.veri, isletmesi(e.veri), kod, mesaj});
  dogrula_ = false;
  ++i_;
}

void YuklemeOturumu::kurulamayanlariReddet() {
  // Refuses unbuildable entries in a row until one can be sent. An entry waiting to be read back
  // has been sent already and is left alone.
  while (i_ < islem_.girdiler.size() && !dogrula_) {
    const auto h = govdeHatasi(islem_.girdiler[i_]);
    if (!h) return;
    reddet(h->first, h->second);
  }
}

std::string yuklemeSatiri(const std::string& tablo, const std::string& id, const std::optional<std::string>& veri) {
  return satir(tablo, id, veri).dump();
}

YuklemeOturumu::YuklemeOturumu(YuklemeIslemi islem, Gunluk gunluk, std::string anahtarOneki)
    : islem_(std::move(islem)), gunluk_(std::move(gunluk)), anahtarOneki_(std::move(anahtarOneki)) {}

std::string YuklemeOturumu::anahtar(const std::string& tur) const {
  if (anahtarOneki_.empty()) return {};
  // With prefix "a" and queue position 12, a single insert gets "a:12:E" and a batch of three rows
  // starting there "a:12:T3". A later attempt at the same entry with the same prefix repeats the
  // key, and a batch of another length gets a different one.
  return anahtarOneki_ + ":" + std::to_string(islem_.girdiler[i_].sira) + ":" + tur;
}

std::optional<RestIstegi> YuklemeOturumu::siradaki() {
  if (bitti_ || durdu_) return std::nullopt;
  // Asking again before sonuc was called gives the same request.
  if (bekleyen_) return bekleyen_;
  // Comes before the end check, because refusing the last entries can move i_ past the end.
  kurulamayanlariReddet();
  const auto& g = islem_.girdiler;
  if (i_ >= g.size()) {
    bitti_ = true;
    return std::nullopt;
  }
  const auto& e = g[i_];
  topluDene_ = false;
  if (dogrula_) {
    // Only the columns that were sent are read back, as only they are compared.
    std::vector<std::string> k;
    for (const auto& ad : kolonlar(e.veri)) k.push_back(ad);
    return bekleyen_ = RestIstegi{RestTuru::Oku, e.tablo, "", e.kayitId, k};
  }
  // A new run is looked for only once the last one is passed. After a batch that did not settle
  // its run, i_ is still below kosuSonu_, so the entries go out singly.
  if (e.op == GirdiTuru::PUT && i_ >= kosuSonu_) {
    size_t j = i_ + 1;
    while (j < g.size() && g[j].op == GirdiTuru::PUT && g[j].tablo == e.tablo && !govdeHatasi(g[j])) ++j;
    // Stored even when no batch follows: a run whose rows differ in columns is sent one by one to
    // its end without being measured again.
    kosuSonu_ = j;
    if (j - i_ > 1) {
      const auto ilk = kolonlar(e.veri);
      bool ayni = true;
      // A batch needs the same column set in all its rows; one row with an extra column sends the
      // whole run singly.
      for (size_t k = i_ + 1; k < j && ayni; ++k) ayni = kolonlar(g[k].veri) == ilk;
      if (ayni) {
        json satirlar = json::array();
        for (size_t k = i_; k < j; ++k) satirlar.push_back(satir(g[k].tablo, g[k].kayitId, g[k].veri));
        topluDene_ = true;
        return bekleyen_ = RestIstegi{RestTuru::EkleYoksay, e.tablo, satirlar.dump(), "", {},
                                      anahtar("T" + std::to_string(j - i_))};
      }
    }
  }
  switch (e.op) {
    case GirdiTuru::PUT:
      return bekleyen_ = RestIstegi{RestTuru::EkleYoksay, e.tablo, json::array({satir(e.tablo, e.kayitId, e.veri)}).dump(),
                                    "", {}, anahtar("E")};
    case GirdiTuru::PATCH: {
      json j = satir(e.tablo, e.kayitId, e.veri);
      // The id travels apart from the body, as the row to change.
      j.erase("id");
      return bekleyen_ = RestIstegi{RestTuru::Guncelle, e.tablo, j.dump(), e.kayitId, {}, anahtar("G")};
    }
    case GirdiTuru::DELETE:
      return bekleyen_ = RestIstegi{RestTuru::Sil, e.tablo, "", e.kayitId, {}, anahtar("S")};
  }
  return std::nullopt;
}

void YuklemeOturumu::kopyalariAl(const RestIstegi& istek, const RestSonucu& s) {
  // Copies are taken only from a first, successful insert or update whose answer carries a
  // sequence number; the answer to a repeated request is passed over.
  if (!s.basarili || s.tekrar || !s.sira || (istek.tur != RestTuru::EkleYoksay && istek.tur != RestTuru::Guncelle)) return;
  const json satirlar = json::parse(s.govde, nullptr, false);
  if (!satirlar.is_array()) return;
  for (const auto& r : satirlar)
    if (r.is_object() && r.contains("id") && r["id"].is_string())
      kopyalar_.push_back({istek.tablo, r["id"].get<std::string>(), r.dump(), *s.sira});
}

void YuklemeOturumu::sonuc(const RestSonucu& s) {
  if (!bekleyen_) return;
  const RestIstegi istek = *bekleyen_;
  // Cleared before the answer is judged, so the next siradaki builds a new request whatever the
  // outcome.
  bekleyen_.reset();
  kopyalariAl(istek, s);
  const auto& e = islem_.girdiler[i_];
  if (topluDene_) {
    topluDene_ = false;
    // Done when every row went in, or when this is a retry whose first
    // attempt the backend had applied; a row that existed already sends the
    // run one by one, each checked against what the backend holds.
    const auto adet = static_cast<int>(kosuSonu_ - i_);
    // For a run of three, a count of 3 finishes all three, and so does a negative count. A count
    // of 2 leaves i_ in place, and the three then go one by one.
    if (s.basarili && (s.tekrar || s.etkilenen < 0 || s.etkilenen == adet)) {
      i_ = kosuSonu_;
      return;
    }
    if (s.basarili) return;
    // A failed batch refuses nothing and does not stop the session: the single requests that
    // follow show which entry is at fault, or stop at the first passing failure.
    if (gunluk_)
      gunluk_("[Sync] toplu yazma reddedildi, tek tek deneniyor: " + e.tablo + " " +
              std::to_string(kosuSonu_ - i_) + " satır: " + hataMetni(s));
    return;  // the run's entries now go one by one (kosuSonu_ stays)
  }
  if (s.basarili && s.tekrar) {
    // The backend had applied this very request: its answer was lost.
    ++i_;
    return;
  }
  const char* VAR_MESAJI = "Kayıt sunucuda başka içerikle zaten var; üzerine yazılmadı.";
  if (istek.tur == RestTuru::Oku) {
    // Cleared on every outcome; if the read fails for a passing reason, the session stops with i_
    // still on this entry.
    dogrula_ = false;
    if (!s.basarili) {
      if (reddedildiMi(s)) return reddet(*s.kod, s.mesaj);
      if (gunluk_) gunluk_("[Sync] uploadData geçici hata: " + hataMetni(s));
      durdu_ = true;
      return;
    }
    const json satirlar = json::parse(s.govde, nullptr, false);
    const json bizim = satir(e.tablo, e.kayitId, e.veri);
    // Exactly one row must come back. Each sent column has to be there with an equal value;
    // columns the backend has beyond those are ignored, and the id is not compared.
    bool ayni = satirlar.is_array() && satirlar.size() == 1 && satirlar[0].is_object();
    for (const auto& [k, v] : bizim.items())
      if (ayni && k != "id") ayni = satirlar[0].contains(k) && ayniDeger(v, satirlar[0][k]);
    if (!ayni) return reddet("23505", VAR_MESAJI);
    ++i_;
    return;
  }
  // Only a count of exactly 0 is a refusal; a negative count goes on to the success branch.
  if (s.basarili && (istek.tur == RestTuru::Guncelle || istek.tur == RestTuru::Sil) && s.etkilenen == 0) {
    // The backend found no row of that id it lets this user change: deleted
    // there by another device, or the user is no longer a member. Nothing
    // was written, so it is a refusal, not a success.
    return reddet(YOK_KODU, istek.tur == RestTuru::Guncelle ? "Sunucuda güncellenecek kayıt bulunamadı (silinmiş ya da erişim yok); değişiklik uygulanmadı."
                                                       : "Sunucuda silinecek kayıt bulunamadı (silinmiş ya da erişim yok).");
  }
  if (s.basarili) {
    // An insert that left an existing row alone wrote nothing now: the row
    // is read back to tell a lost answer from a refused change.
    if (istek.tur == RestTuru::EkleYoksay && s.etkilenen == 0) {
      // i_ stays, so the next request reads this same row back.
      dogrula_ = true;
      return;
    }
    ++i_;
    return;
  }
  if (reddedildiMi(s)) return reddet(*s.kod, s.mesaj);
  if (gunluk_) gunluk_("[Sync] uploadData geçici hata: " + hataMetni(s));
  // Anything that is neither success nor refusal ends the session here, with this entry and those
  // after it not done.
  durdu_ = true;
}

std::optional<std::string> isletmesi(const std::optional<std::string>& veri) {
  // No data, unreadable data and a business_id that is not text all give no business, and
  // redleriYaz then writes no counter row.
  if (!veri) return std::nullopt;
  const json j = json::parse(*veri, nullptr, false);
  if (j.is_object() && j.contains("business_id") && j["business_id"].is_string())
    return j["business_id"].get<std::string>();
  return std::nullopt;
}

void redleriYaz(Veritabani& db, const std::vector<RedKaydi>& redler, const std::optional<std::string>& kullanici) {
  db.writeTransaction([&](Islem& t) { redleriYaz(t, redler, kullanici); });
}

void redleriYaz(Islem& t, const std::vector<RedKaydi>& redler, const std::optional<std::string>& kullanici) {
  for (const auto& r : redler) {
    const std::string simdi = simdiUtc();
    t.execute("INSERT OR IGNORE INTO senkron_reddi (id, business_id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj,"
              " created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {r.kimlik, r.businessId ? Deger(*r.businessId) : Deger(), r.tablo, std::string(girdiTuruAdi(r.op)),
               r.kayitId, r.veri ? Deger(*r.veri) : Deger(), r.kod, r.mesaj, simdi});
    // Has to follow the insert directly, since changes() tells of the latest write. It is 0 when
    // the refusal was stored before, so a repeated one is not counted twice.
    const bool yeni = t.getAll("SELECT changes() AS n")[0].sayi("n") == 1;
    if (!yeni || !r.businessId || !kullanici) continue;
    try {
      t.execute("INSERT INTO senkron_red_sayac (id, business_id, actor_user, tablo, op, hata_kod, created_at)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {base::uuid(), *r.businessId, *kullanici, r.tablo, std::string(girdiTuruAdi(r.op)), r.kod, simdi});
    } catch (...) {
      // The counter is a statistic; losing it must not lose the inbox row.
    }
  }
}

}  // namespace tabvela::data
