/*
 * Reads and writes courier data through server procedures. The reads go through oku, which adds
 * the business id, polls, and yields no rows while a needed input is missing. The writes go
 * through yaz, which awaits the procedure and turns a server error into a message for the user.
 * Checks made here run before that call, and record ids come from the caller.
 */
#include "app/data/kasa/kurye.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/ui/konsol.h"

namespace tabvela::data::kasa {
namespace {

// An absent value is sent as JSON null, so its key is still present in the parameters.
nlohmann::json kuryeBelki(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); }

// A polled procedure read; `etkin` false or no business reads nothing.
SorguSonucu oku(ui::Ctx& c, const char* ad, nlohmann::json p, const char* kolonListesi, const char* gunluk, bool etkin) {
  const std::string isletme = useIsletmeId(c);
  // Switched off as well while no business is known, which also covers useKuryeCari, whose own
  // flag is constantly true.
  etkin = etkin && !isletme.empty();
  p["p_business_id"] = isletme;
  // Flag, business and parameters form one key, so a change in any of them gives another text:
  // window A to B for b1 is 1{"p_business_id":"b1","p_end":"B","p_start":"A"}, as the JSON library
  // sorts the keys. The business must therefore be in p before the dump.
  const std::string bagimlilik = std::string(etkin ? "1" : "0") + p.dump();
  return cevrimici::ikizSorgu(
      c,
      [=]() -> cevrimici::SatirSozu {
        if (!etkin) co_return Satirlar{};
        try {
          auto soz = cevrimici::rpcVerisi(ad, p.dump());
          const std::string veri = co_await soz;
          co_return cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(kolonListesi));
        } catch (const std::exception& e) {
          // Logged under the caller's prefix and thrown on, so the failure also reaches the query
          // instead of looking like an empty result.
          ui::konsolaYaz(std::string(gunluk) + " " + e.what());
          throw;
        }
      },
      bagimlilik, cevrimici::RAPOR_ARALIK_MS);
}

// ad and sabit stay pointers across the suspension, so callers must pass string literals or other
// text that outlives the call; the JSON is taken by value.
ui::Soz<> yaz(const char* ad, nlohmann::json p, const char* sabit) {
  try {
    auto soz = hub::rpcVeYenile(ad, std::move(p));
    co_await soz;
  } catch (const hub::SunucuHatasi& h) {
    // Only a server error is reworded; other exceptions pass through unchanged. A message of
    // blanks trims to empty and gives way to the fixed text.
    const std::string m(base::kirp(h.what()));
    throw std::runtime_error(m.empty() ? std::string(sabit) : hub::hamHataCevir(m));
  }
}

}  // namespace

SorguSonucu useKuryeMutabakat(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return oku(c, "web_kurye_mutabakat", {{"p_start", baslangic}, {"p_end", bitis}},
             "kurye_user, kurye_ad, paket_adet=0, nakit=0, kart=0, acik_hesap=0, odenmez=0, toplam=0",
             "[kurye] özet alınamadı:", !baslangic.empty() && !bitis.empty());
}

SorguSonucu useKuryePaketDokum(ui::Ctx& c, const std::string& baslangic, const std::string& bitis,
                               const std::optional<std::string>& kuryeUser, const std::string& kuryeAd, bool etkin) {
  // The name is sent even without a user id, when p_kurye_user is null. An empty end of the window
  // turns the read off, whatever etkin says.
  return oku(c, "web_kurye_paket_dokum",
             {{"p_start", baslangic}, {"p_end", bitis}, {"p_kurye_user", kuryeBelki(kuryeUser)}, {"p_kurye_ad", kuryeAd}},
             "tab_id, siparis_no, toplam=0, musteri_ad, musteri_tel, adres, nakit=0, kart=0, acik_hesap=0, odenmez=0",
             "[kurye] paketler alınamadı:", etkin && !baslangic.empty() && !bitis.empty());
}

SorguSonucu useMutabakatlar(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return oku(c, "web_kurye_kapanislar", {{"p_start", baslangic}, {"p_end", bitis}},
             "id, kurye_user, kurye_ad, donem_baslangic@, donem_bitis@, paket_adet=0, beklenen_nakit=0,"
             " teslim_alinan=0, kart=0, veresiye=0, odenmez=0, imza, fark_sebep, not_, kapatan_user, iptal_eden_user,"
             " iptal_sebep, deleted_at@, created_at@",
             "[mutabakat] listelenemedi:", !baslangic.empty() && !bitis.empty());
}

SorguSonucu useKuryeCari(ui::Ctx& c) {
  // No parameters of its own: oku adds the business, and there is no window to wait for.
  return oku(c, "web_kurye_cari", nlohmann::json::object(),
             "kurye_user, kurye_ad, borc=0, tahsilat=0, bakiye=0, kapanis_adet=0", "[kurye-cari] bakiye alınamadı:", true);
}

SorguSonucu useKuryeCariEkstre(ui::Ctx& c, const std::optional<std::string>& kuryeUser, const std::string& kuryeAd,
                               bool etkin) {
  return oku(c, "web_kurye_cari_ekstre", {{"p_kurye_user", kuryeBelki(kuryeUser)}, {"p_kurye_ad", kuryeAd}},
             "id, kaynak, tarih@, tutar=0, yontem, aciklama", "[kurye-cari] ekstre alınamadı:", etkin);
}

ui::Soz<> mutabakatKapat(MutabakatGirdisi g) {
  // Compares only when the courier has a user id; kapatanUser serves this check and is not among
  // the parameters sent.
  if (g.kuryeUser && *g.kuryeUser == g.kapatanUser)
    throw std::runtime_error("Kurye kendi mutabakatını kapatamaz — kasa/yönetici kapatmalı.");
  nlohmann::json p = {{"p_id", g.id},
                      {"p_business_id", g.businessId},
                      {"p_kurye_user", kuryeBelki(g.kuryeUser)},
                      {"p_kurye_ad", g.kuryeAd},
                      {"p_baslangic", g.baslangic},
                      {"p_bitis", g.bitis},
                      {"p_teslim", g.teslim},
                      {"p_imza", g.imzaJson ? nlohmann::json::parse(*g.imzaJson, nullptr, false) : nlohmann::json(nullptr)},
                      {"p_fark_sebep", kuryeBelki(g.farkSebep)},
                      {"p_not", kuryeBelki(g.not_)},
                      {"p_eski_id", kuryeBelki(g.eskiId)}};
  auto soz = yaz("kurye_mutabakat_kapat", std::move(p), "Kapatılamadı");
  co_await soz;
}

// Strings are taken by value because the coroutine may resume after the caller's own are gone.
ui::Soz<> mutabakatIptal(std::string id, std::string sebep) {
  auto soz = yaz("kurye_mutabakat_iptal", {{"p_id", id}, {"p_sebep", sebep}}, "İptal edilemedi");
  co_await soz;
}

ui::Soz<> kuryeCariTahsilatEkle(std::string id, std::string businessId, std::optional<std::string> kuryeUser,
                                std::string kuryeAd, int64_t tutar, std::string yontem, std::optional<std::string> aciklama) {
  // Zero and negative amounts stop here, before any request; 1 is the smallest that goes through.
  if (tutar <= 0) throw std::runtime_error("Tahsilat tutarı 0’dan büyük olmalı.");
  auto soz = yaz("kurye_cari_tahsilat_ekle",
                 {{"p_id", id}, {"p_business_id", businessId}, {"p_kurye_user", kuryeBelki(kuryeUser)}, {"p_kurye_ad", kuryeAd},
                  {"p_tutar", tutar}, {"p_yontem", yontem}, {"p_aciklama", kuryeBelki(aciklama)}},
                 "Tahsilat alınamadı");
  co_await soz;
}

ui::Soz<> kuryeCariTahsilatIptal(std::string id, std::string sebep) {
  auto soz = yaz("kurye_cari_tahsilat_iptal", {{"p_id", id}, {"p_sebep", sebep}}, "İptal edilemedi");
  co_await soz;
}

}  // namespace tabvela::data::kasa
