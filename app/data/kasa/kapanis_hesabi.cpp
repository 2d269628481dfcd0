/*
 * Works out the figures and texts of a drawer close from its arguments alone, with money as whole
 * kuruş. A backend row becomes `KasaBilesenleri`, from which the expected cash and its breakdown
 * are made; those two must agree on the sign of every term. The count is turned into JSON and
 * back, a difference is given its reason and note, and the last standing close's end helps to set
 * where the next window starts.
 */
#include "app/data/kasa/kapanis_hesabi.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::data::kasa {

KasaBilesenleri bilesenlerOku(const Satir& s) {
  auto n = [&s](const char* k) { return s.sayi(k).value_or(0); };
  // Filled by position, so the order must be that of the struct's fields. All ten are `int64_t`:
  // two swapped names would compile and give wrong cash.
  return {n("satis_nakit"), n("cari_nakit"),  n("kapora_nakit"), n("kurye_paket_nakit"), n("kurye_teslim"),
          n("kurye_borc_nakit"), n("nakit_gider"), n("nakit_ekle"), n("nakit_cikar"), n("bakiye_iade_nakit")};
}

int64_t beklenenHesapla(int64_t acilis, const KasaBilesenleri& b) {
  // The sign of each term is set here, not in the data. The sum is not held at 0: an opening of
  // 5000 with sales of -6000 after refunds gives -1000.
  return acilis + b.satisNakit + b.cariNakit + b.kaporaNakit - b.kuryePaketNakit + b.kuryeTeslim + b.kuryeBorcNakit -
         b.nakitGider + b.nakitEkle - b.nakitCikar - b.bakiyeIadeNakit;
}

std::vector<DokumSatiri> beklenenDokumu(int64_t acilis, const KasaBilesenleri& b) {
  std::vector<DokumSatiri> v{{"Açılış fonu", acilis, false}, {"Nakit satış", b.satisNakit, false}};
  // The flag marks the terms `beklenenHesapla` subtracts, while the amount keeps its own sign. A
  // term added to the formula needs its line here, or the list no longer adds up.
  const DokumSatiri digerleri[] = {
      {"Borç tahsilatı (nakit)", b.cariNakit, false},   {"Bakiye yükleme (nakit)", b.kaporaNakit, false},
      {"Kuryedeki paket nakiti", b.kuryePaketNakit, true}, {"Kuryeden teslim alınan", b.kuryeTeslim, false},
      {"Kurye borç ödemesi", b.kuryeBorcNakit, false},   {"Nakit gider", b.nakitGider, true},
      {"Gün içi nakit ekleme", b.nakitEkle, false},       {"Gün içi nakit çıkarma", b.nakitCikar, true},
      {"Bakiye iadesi (nakit)", b.bakiyeIadeNakit, true}};
  for (const auto& d : digerleri)
    if (d.tutar != 0) v.push_back(d);
  return v;
}

std::string reddedilenNotu(const NakitOzeti& r) {
  return std::string(REDDEDILEN_ETIKETI) + ": " + std::to_string(r.adet) + " ödeme, " + base::formatKurus(r.tutar) +
         " — sunucu kabul etmedi, para çekmecede.";
}

KapanisAciklamasi kapanisAciklamasi(int64_t sayilan, int64_t sunucuBeklenen, const NakitOzeti& reddedilen,
                                    const std::string& secilenSebep, const std::string& not_) {
  // With 10000 expected by the backend and 6000 refused, a count of 16000 takes the fixed reason
  // whatever was chosen, 15900 takes the chosen one, and 10000 takes none.
  KapanisAciklamasi a;
  if (sayilan != sunucuBeklenen)
    a.farkSebep = sayilan == sunucuBeklenen + reddedilen.tutar && reddedilen.adet > 0 ? std::string("kayit_disi_odeme")
                                                                                      : secilenSebep;
  std::string n(base::kirp(not_));
  // The refused line is added even when the count equals the backend's figure; the line break goes
  // in only after a typed note.
  if (reddedilen.adet > 0) n += (n.empty() ? "" : "\n") + reddedilenNotu(reddedilen);
  if (!n.empty()) a.not_ = n;
  return a;
}

int64_t kupurToplam(const KupurSayimi& k) {
  // `bozuk` is already an amount, not a number of coins, so it is added without multiplying.
  int64_t t = k.bozuk;
  for (const auto& [deger, adet] : k.adet) t += deger * adet;
  return t;
}

// Only the keys in `KUPURLER` are written, so counts must be kept under those. `nlohmann::json`
// sorts keys as text: "20000" comes before "500" by its first digit, not its size.
std::string kupurJson(const KupurSayimi& k) {
  nlohmann::json j = nlohmann::json::object();
  for (int64_t d : KUPURLER)
    if (const auto it = k.adet.find(d); it != k.adet.end() && it->second > 0) j[std::to_string(d)] = it->second;
  if (k.bozuk > 0) j[std::string(BOZUK_ANAHTAR)] = k.bozuk;
  return j.dump();
}

KupurSayimi kupurOku(std::string_view metin) {
  KupurSayimi k;
  // Parsing without exceptions: broken text gives a value that is not an object, and so an empty
  // count. Below, entries that are not whole numbers are passed over, and negative coins become 0.
  const auto j = nlohmann::json::parse(metin, nullptr, false);
  if (!j.is_object()) return k;
  for (int64_t d : KUPURLER)
    if (const auto it = j.find(std::to_string(d)); it != j.end() && it->is_number_integer() && it->get<int64_t>() > 0)
      k.adet[d] = it->get<int64_t>();
  if (const auto it = j.find(BOZUK_ANAHTAR); it != j.end() && it->is_number_integer())
    k.bozuk = std::max<int64_t>(0, it->get<int64_t>());
  return k;
}

// `kapanisAciklamasi` writes the key 'kayit_disi_odeme' as a literal of its own, so renaming it
// here means renaming it there.
const std::array<FarkSebebi, 8> KASA_FARK_SEBEP = {{{"bozuk_para", "Bozuk para"},
                                                    {"para_ustu_hatasi", "Para üstü hatası"},
                                                    {"sayim_hatasi", "Sayım hatası"},
                                                    {"kayit_disi_odeme", "Kayda girmemiş ödeme"},
                                                    {"kasadan_harcama", "Kasadan fişsiz harcama"},
                                                    {"bahsis_odendi", "Bahşiş kasadan ödendi"},
                                                    {"kayip", "Kayıp / açık"},
                                                    {"diger", "Diğer"}}};

std::string farkSebepAd(const std::optional<std::string>& anahtar) {
  if (!anahtar || anahtar->empty()) return "—";
  for (const auto& s : KASA_FARK_SEBEP)
    if (*anahtar == s.anahtar) return s.etiket;
  return *anahtar;
}

// The pointer goes into the caller's list and is good only as long as that list is. An empty list,
// or one with only cancelled closes, gives null.
const Satir* sonAktifKapanis(const Satirlar& kapanislar) {
  for (const auto& k : kapanislar)
    if (!k.metin("deleted_at")) return &k;
  return nullptr;
}

std::string isoZaman(int64_t t) {
  std::string s = base::dateUtcMetin(t);
  s[10] = 'T';
  char ms[8];
  // The remainder of a negative number is negative in C++, so it is lifted into 0 to 999: for t =
  // -1 it is -1, then 999.
  std::snprintf(ms, sizeof ms, ".%03lld", static_cast<long long>(((t % 1000) + 1000) % 1000));
  return s + ms + "Z";
}

std::string pencereBaslangici(const std::optional<std::string>& donemAcildi,
                              const std::optional<std::string>& sonKapanisBitis, const std::string& geceYarisi) {
  // A start ending in .123456 is moved up to .124, whereas the close's end is parsed only to
  // compare and is returned as its own text. On a tie that text wins. A time that yields no
  // instant counts as not given.
  const auto a = donemAcildi ? base::utcMetinBaslangic(*donemAcildi) : std::nullopt;
  const auto b = sonKapanisBitis ? base::utcMetinDate(*sonKapanisBitis) : std::nullopt;
  // The close's end is kept as the backend wrote it (microseconds): the next
  // window must not start a moment before it.
  if (b && (!a || *b >= *a)) return *sonKapanisBitis;
  if (a) return isoZaman(*a);
  return geceYarisi;
}

}  // namespace tabvela::data::kasa
