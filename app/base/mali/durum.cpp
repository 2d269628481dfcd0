#include "app/base/mali/durum.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "app/base/mali/json_coz.h"
#include "app/base/tarih.h"

namespace tabvela::mali {

using json = nlohmann::json;

namespace {

json veriNesnesi(const std::string& metin) { return jsonCoz(metin).value_or(json::object()); }

std::string alanMetni(const json& v, const char* ad) {
  const auto it = v.find(ad);
  if (it == v.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return {};
}

std::string yoksa(std::string s, const char* varsayilan) { return s.empty() ? varsayilan : s; }

// An instant to sort by: milliseconds, then the digits of the fraction
// beyond them, so microsecond stamps of the backend keep their order and a
// device's text without a zone compares with them.
std::string zamanAnahtari(const std::string& t) {
  const auto ms = base::utcMetinDate(t);
  if (!ms) return t;
  std::string alt;
  if (const auto nokta = t.find('.', 17); nokta != std::string::npos) {
    size_t i = nokta + 1;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
      if (i - nokta > 3) alt += t[i];
  }
  alt.resize(6, '0');
  char b[40];
  std::snprintf(b, sizeof b, "%020lld", static_cast<long long>(*ms + 100'000'000'000'000LL));
  return b + alt;
}

}  // namespace

bool terminalMi(const std::string& d) {
  return d == "tamamlandi" || d == "iptal" || d == "eslendi" || d == "silindi";
}

bool bittiMi(const BelgeDurumu& d) { return terminalMi(d.durum) || d.durum == "elle"; }

std::string veriAlani(const std::string& veri, const char* ad) { return alanMetni(veriNesnesi(veri), ad); }

std::optional<int64_t> veriSayisi(const std::string& veri, const char* ad) {
  const json v = veriNesnesi(veri);
  const auto it = v.find(ad);
  if (it == v.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) return static_cast<int64_t>(it->get<double>());
  return std::nullopt;
}

std::vector<Olay> siralanmis(std::vector<Olay> olaylar) {
  std::vector<std::pair<std::string, Olay>> v;
  v.reserve(olaylar.size());
  for (auto& o : olaylar) v.emplace_back(zamanAnahtari(o.createdAt), std::move(o));
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.id < b.second.id;
  });
  std::vector<Olay> out;
  out.reserve(v.size());
  for (auto& [_, o] : v) out.push_back(std::move(o));
  return out;
}

BelgeDurumu maliDurum(std::vector<Olay> olaylar) {
  BelgeDurumu d;
  for (const auto& o : siralanmis(std::move(olaylar))) {
    const json v = veriNesnesi(o.veri);
    const bool terminal = terminalMi(d.durum);
    if (o.tur == "sepet_gonderildi") {
      if (!terminal && d.durum != "elle") d.durum = "acik", d.sonHata.reset();
    } else if (o.tur == "sepet_hata") {
      if (!terminal && d.durum != "elle") d.durum = "hata", d.sonHata = yoksa(alanMetni(v, "sinif"), "bilinmeyen");
    } else if (o.tur == "kilitlendi") {
      d.kilitli = true;
    } else if (o.tur == "kilit_acildi" || o.tur == "vazgecildi") {
      d.kilitli = false;
    } else if (o.tur == "tamamlandi") {
      d.kilitli = false;
      if (d.durum == "tamamlandi") d.anomaliler.push_back("cift_fis");
      else if (d.durum == "elle" || d.durum == "eslendi") d.anomaliler.push_back("elle_sonrasi_webhook");
      else if (d.durum == "silindi") d.anomaliler.push_back("silindikten_sonra_webhook");
      if (!terminal || d.durum == "iptal") {
        d.durum = "tamamlandi";
        d.fis = Fis{alanMetni(v, "fis_no"), alanMetni(v, "z_no"), alanMetni(v, "okc_uuid"), alanMetni(v, "tarih"), "okc"};
      }
    } else if (o.tur == "iptal_edildi") {
      d.kilitli = false;
      d.durum = "iptal";
    } else if (o.tur == "elle_satildi") {
      if (!terminal) d.durum = "elle";
    } else if (o.tur == "manuel_eslendi") {
      if (d.durum != "tamamlandi" && d.durum != "eslendi" && d.durum != "silindi") {
        d.durum = "eslendi";
        d.fis = Fis{alanMetni(v, "fis_no"), alanMetni(v, "z_no"), "", "", "manuel"};
      }
    } else if (o.tur == "sepet_silindi") {
      if (!terminal && d.durum != "elle") d.durum = "silindi";
    } else if (o.tur == "anomali") {
      d.anomaliler.push_back(yoksa(alanMetni(v, "alt_tur"), "bilinmeyen"));
    } else if (o.tur == "iptal_karari") {
      d.iptalKarari = yoksa(alanMetni(v, "secim"), "bilinmeyen");
      const auto n = v.find("nusha_geri_alindi");
      d.iptalNushaAlindi = n != v.end() && n->is_boolean() ? std::optional<bool>(n->get<bool>()) : std::nullopt;
      std::erase(d.anomaliler, std::string("iptal_karar_bekliyor"));
    }
  }
  return d;
}

std::string durumAdi(const std::string& d) {
  static const std::map<std::string, std::string> AD = {
      {"sepet_yok", "ÖKC'ye henüz gitmedi"}, {"acik", "ÖKC'de hazır"}, {"hata", "ÖKC'ye gönderilemedi"},
      {"tamamlandi", "Fiş kesildi"}, {"iptal", "Fiş iptal edildi"}, {"elle", "ÖKC'de elle satıldı — fiş no bekleniyor"},
      {"eslendi", "Fiş no eşlendi"}, {"silindi", "Sepet silindi"}};
  const auto it = AD.find(d);
  return it == AD.end() ? d : it->second;
}

std::string anomaliAdi(const std::string& t) {
  static const std::map<std::string, std::string> AD = {
      {"cift_fis", "Aynı sepet için ikinci fiş"},
      {"elle_sonrasi_webhook", "Elle satıştan sonra cihazdan da fiş geldi"},
      {"silindikten_sonra_webhook", "Silinmiş sepete fiş geldi"},
      {"kalan_eslesmiyor", "Kalan tutar yeni sepetle tutmadı"},
      {"iptal_karar_bekliyor", "Kapanmış tabvelanın fişi iptal edildi — karar bekliyor"},
      {"tutar_uyumsuz", "Cihazdaki ödeme tabveladan fazla"},
      {"eksik_sepet", "Ödeme tabveladan az — kalan için yeni sepet"}};
  const auto it = AD.find(t);
  return it == AD.end() ? t : it->second;
}

std::string hataAciklamasi(const std::string& s) {
  if (s == "kisim_yok")
    return "Bir ürünün KDV oranına uyan ÖKC kısmı yok. Yönetim panelinde muhasebe grubunu bir ÖKC kısmıyla eşleyin.";
  if (s == "kisim_gecersiz")
    return "Ürünün KDV oranı eşlendiği ÖKC kısmıyla uyuşmuyor (cihaz \"H99 Geçersiz Departman\" verirdi). Kısım "
           "eşlemesini düzeltin.";
  if (s == "yetki") return "ÖKC hizmetine giriş reddedildi. Cihaz kimlik bilgilerini yönetim panelinden kontrol edin.";
  if (s == "cihaz_bulunamadi") return "ÖKC cihazı hizmette bulunamadı. Cihaz kaydını kontrol edin.";
  if (s == "baglanti" || s == "zaman_asimi") return "ÖKC hizmetine ulaşılamadı. Sistem kendiliğinden yeniden deneyecek.";
  if (s == "dogrulama") return "ÖKC sepeti reddetti. Tabvelayı kontrol edip yeniden gönderin.";
  return "ÖKC'ye gönderilemedi. Sistem kendiliğinden yeniden deneyecek.";
}

bool kullaniciOlayiMi(const std::string& t) {
  return t == "elle_satildi" || t == "manuel_eslendi" || t == "fatura_eslendi" || t == "iptal_karari";
}

}  // namespace tabvela::mali
