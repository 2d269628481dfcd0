/*
 * Reads and writes the drawer close through the backend. The three hooks hand
 * `cevrimici::ikizSorgu` a coroutine, a key and an interval; the key joins the inputs with the
 * separator \x1f, so a changed input makes another query. The closes and the expected cash come
 * from one procedure each, whose text answer is cut into rows by the column lists below, while the
 * movements are put together from up to three table reads. The two writes go through
 * `hub::rpcVeYenile` and turn a backend refusal into a `std::runtime_error` that carries the text
 * for the screen.
 */
#include "app/data/kasa/kapanis.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"

namespace tabvela::data::kasa {
namespace {

constexpr int KAPANIS_ARALIK_MS = 30'000;
// Once per input change: a poll too long to come round while the sheet is open.
constexpr int BIR_KEZ_MS = 24 * 3'600'000;

// `bilesenlerOku` looks these columns up by name and takes a missing one as 0, so a name changed
// only here would drop its term from the expected cash without an error.
constexpr const char* BILESENLER =
    "satis_nakit=0, cari_nakit=0, kapora_nakit=0, kurye_paket_nakit=0, kurye_teslim=0, kurye_borc_nakit=0,"
    " nakit_gider=0, nakit_ekle=0, nakit_cikar=0, bakiye_iade_nakit=0";
// The close's times stay as the backend wrote them (microseconds): the next
// window starts at this end exactly.
constexpr const char* KAPANIS_KOLONLARI =
    "id, business_id, kasa_cekmecesi_id, donem_id, donem_baslangic, donem_bitis, acilis_nakit=0,"
    " satis_nakit=0, cari_nakit=0, kapora_nakit=0, kurye_paket_nakit=0, kurye_teslim=0, kurye_borc_nakit=0,"
    " nakit_gider=0, nakit_ekle=0, nakit_cikar=0, bakiye_iade_nakit=0, beklenen_nakit=0, sayilan_nakit=0,"
    " sayilan_at, kupurler, devir_nakit=0, fark_sebep, not_, imza, sayan_user, kapatan_user, iptal_eden_user,"
    " iptal_sebep, deleted_at, created_at";

// The backend's own words win, trimmed and passed through `hamHataCevir`; `sabit` is used only
// when nothing but blanks is left of them.
std::string hataMetni(const hub::SunucuHatasi& h, const char* sabit) {
  const std::string m(base::kirp(h.what()));
  return m.empty() ? std::string(sabit) : hub::hamHataCevir(m);
}

// None becomes a JSON null, so the parameter stays in the payload under its name instead of being
// left out or sent as an empty string.
nlohmann::json belki(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); }

// 30 × 24 × 3,600 × 1,000 = 2,592,000,000, which is more than a 32-bit int can hold.
constexpr int64_t OTUZ_GUN_MS = 2'592'000'000;

// The movements, each with the doer's name (`yapan_ad`), whether a reversal
// points at it (`iptal_edildi`) and whether an expense does (`gider`).
// Names and expense links that fail to load leave "—" and "İşlenmedi".
cevrimici::SatirSozu hareketleriGetir(std::string isletme) {
  // `isletme` is a parameter by value because a coroutine keeps its own copy of such a parameter;
  // a reference could dangle once the first read suspends.
  if (isletme.empty()) co_return Satirlar{};
  // Worked out on each call, so the 30 days move along with every repeated read.
  const std::string sinir = isoZaman(base::simdi() - OTUZ_GUN_MS);
  auto hSozu = cevrimici::tablodanOku(
      {"kasa_hareketleri", "id, tip, tutar=0, sebep_kod, aciklama, yapan_user, iptal_of, iptal_sebep, created_at@",
       "created_at@ desc", false, 1000},
      isletme, [sinir](sunucu::TabloSorgusu& q) { q.buyukEsit("created_at", sinir); });
  // This await stands outside the try blocks: without the movements there is no list, so its
  // failure is the failure of the whole query. The two reads after it only add details and may
  // fail alone.
  const Satirlar hareketler = co_await hSozu;
  std::map<std::string, std::string> adlar;
  std::set<std::string> giderli;
  try {
    auto uSozu = cevrimici::tablodanOku({"business_members", "user_id, ad", "", false}, isletme);
    for (const auto& u : co_await uSozu)
      if (const auto id = u.metin("user_id")) adlar.emplace(*id, u.metin("ad").value_or(""));
  } catch (...) {
  }
  // With no movements there is no row to mark, so the expenses are not asked for. The filter keeps
  // only expenses that carry a movement's id.
  if (!hareketler.empty()) try {
      auto gSozu = cevrimici::tablodanOku({"giderler", "kasa_hareket_id", "", true}, isletme,
                                          [](sunucu::TabloSorgusu& q) { q.bosDegil("kasa_hareket_id"); });
      for (const auto& g : co_await gSozu)
        if (const auto id = g.metin("kasa_hareket_id")) giderli.insert(*id);
    } catch (...) {
    }
  // A reversal is itself a movement, so the marks come from the rows already read: a row whose
  // `iptal_of` is "h1" marks h1, not itself.
  std::set<std::string> iptalEdilen;
  for (const auto& h : hareketler)
    if (const auto o = h.metin("iptal_of")) iptalEdilen.insert(*o);
  // One column list is shared by all the rows. The values below are matched to it by position, so
  // a column added or moved here needs the same change there.
  auto kolonlar = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
      "id", "tip", "tutar", "sebep_kod", "aciklama", "iptal_of", "iptal_sebep", "created_at", "yapan_ad",
      "iptal_edildi", "gider"});
  Satirlar o;
  for (const auto& h : hareketler) {
    const std::string id = h.metin("id").value_or("");
    const auto yapan = h.metin("yapan_user");
    // No doer, a doer not among the members and a member with an empty name all end in the same
    // empty value.
    const auto ad = yapan ? adlar.find(*yapan) : adlar.end();
    o.emplace_back(kolonlar, std::vector<Deger>{
                                 h["id"], h["tip"], h["tutar"], h["sebep_kod"], h["aciklama"], h["iptal_of"],
                                 h["iptal_sebep"], h["created_at"],
                                 ad != adlar.end() && !ad->second.empty() ? Deger(ad->second) : Deger(),
                                 Deger(int64_t{iptalEdilen.count(id) ? 1 : 0}),
                                 Deger(int64_t{giderli.count(id) ? 1 : 0})});
  }
  co_return o;
}

}  // namespace

KasaBeklenen useKasaBeklenen(ui::Ctx& c, const std::string& cekmeceId, const std::string& baslangic,
                             const std::string& bitis, bool etkin, int deneme) {
  const std::string isletme = useIsletmeId(c);
  // The hook below runs either way; when this is false its coroutine returns no rows and sends no
  // request. The flag is part of the key, so turning it on starts a fresh query.
  const bool calisir = etkin && !isletme.empty() && !cekmeceId.empty() && !baslangic.empty() && !bitis.empty();
  const auto s = cevrimici::ikizSorgu(
      c,
      [=]() -> cevrimici::SatirSozu {
        if (!calisir) co_return Satirlar{};
        auto soz = cevrimici::rpcVerisi("web_kasa_beklenen", nlohmann::json{{"p_business_id", isletme},
                                                                       {"p_start", baslangic},
                                                                       {"p_end", bitis},
                                                                       {"p_cekmece", cekmeceId}}
                                                            .dump());
        const std::string veri = co_await soz;
        co_return cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(BILESENLER));
      },
      std::string(calisir ? "1" : "0") + '\x1f' + isletme + '\x1f' + cekmeceId + '\x1f' + baslangic + '\x1f' + bitis +
          '\x1f' + std::to_string(deneme),
      BIR_KEZ_MS);
  // When nothing may be asked the result is neither loading, ready nor failed, and its figures are
  // 0. The figures are filled from whatever row there is, so a caller must look at `hazir` before
  // it takes a 0 as an answer.
  KasaBeklenen b;
  if (!calisir) return b;
  b.yukleniyor = s.isLoading;
  b.hata = s.error;
  b.hazir = !s.isLoading && !s.error;
  if (!s.data.empty()) b.data = bilesenlerOku(s.data.front());
  return b;
}

SorguSonucu useKasaKapanislar(ui::Ctx& c, const std::optional<std::string>& cekmeceId) {
  const std::string isletme = useIsletmeId(c);
  // The dumped form also serves in the key: no drawer gives null without quotes, which cannot be
  // mistaken for a drawer id, as those are dumped in quotes.
  const nlohmann::json cekmece = belki(cekmeceId);
  return cevrimici::ikizSorgu(
      c,
      [=]() -> cevrimici::SatirSozu {
        if (isletme.empty()) co_return Satirlar{};
        auto soz = cevrimici::rpcVerisi(
            "web_kasa_kapanislar",
            nlohmann::json{{"p_business_id", isletme}, {"p_cekmece", cekmece}, {"p_hepsi", false}, {"p_limit", 30}}
                .dump());
        const std::string veri = co_await soz;
        co_return cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(KAPANIS_KOLONLARI));
      },
      isletme + '\x1f' + cekmece.dump(), KAPANIS_ARALIK_MS);
}

// `yenileme` is not sent anywhere; it only changes the key, and that is what makes the list read
// again.
SorguSonucu useSonOtuzGunHareketleri(ui::Ctx& c, int yenileme) {
  const std::string isletme = useIsletmeId(c);
  return cevrimici::ikizSorgu(c, [isletme] { return hareketleriGetir(isletme); },
                              isletme + '\x1f' + std::to_string(yenileme), cevrimici::RAPOR_ARALIK_MS);
}

ui::Soz<std::string> kasaKapat(KasaKapatGirdisi g) {
  // The denominations and the signature arrive as JSON text and are parsed, so they travel as JSON
  // values and not as quoted strings. A close without counting sends null for `p_sayilan`, which
  // is not the same as a counted 0.
  nlohmann::json p = {{"p_id", g.id},
                      {"p_business_id", g.businessId},
                      {"p_cekmece", belki(g.cekmeceId)},
                      {"p_donem_id", belki(g.donemId)},
                      {"p_baslangic", g.baslangic},
                      {"p_acilis", g.acilis},
                      {"p_beklenen", g.beklenen},
                      {"p_sayilan", g.sayilan ? nlohmann::json(*g.sayilan) : nlohmann::json(nullptr)},
                      {"p_sayilan_at", belki(g.sayilanAt)},
                      {"p_kupurler", g.kupurlerJson ? nlohmann::json::parse(*g.kupurlerJson, nullptr, false)
                                                    : nlohmann::json(nullptr)},
                      {"p_devir", g.devir},
                      {"p_fark_sebep", belki(g.farkSebep)},
                      {"p_not", belki(g.not_)},
                      {"p_imza", g.imzaJson ? nlohmann::json::parse(*g.imzaJson, nullptr, false)
                                            : nlohmann::json(nullptr)}};
  // Only the backend's error is reworded; any other exception reaches the caller as it is. On
  // success the caller gets back the id it passed in, not one read from the answer.
  try {
    auto soz = hub::rpcVeYenile("kasa_kapat", std::move(p));
    co_await soz;
  } catch (const hub::SunucuHatasi& h) {
    throw std::runtime_error(hataMetni(h, "Kapatılamadı"));
  }
  co_return g.id;
}

ui::Soz<> kasaKapanisIptal(std::string id, std::string sebep) {
  try {
    auto soz = hub::rpcVeYenile("kasa_kapanis_iptal", {{"p_id", id}, {"p_sebep", sebep}});
    co_await soz;
  } catch (const hub::SunucuHatasi& h) {
    throw std::runtime_error(hataMetni(h, "İptal edilemedi"));
  }
}

}  // namespace tabvela::data::kasa
