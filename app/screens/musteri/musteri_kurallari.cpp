/*
 * Decides what the customer screens list, label and accept. The functions work only on their
 * arguments and keep no state. Amounts are whole kuruş and share one sign convention: a positive
 * balance is debt, a negative one is prepaid credit. Where a function needs the debt itself, it
 * therefore clamps a negative balance to zero first.
 */
#include "app/screens/musteri/musteri_kurallari.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::screens::musteri {

namespace {
constexpr size_t ILK_LISTE = 30, EN_FAZLA_ESLESME = 60;

// `q` must already be lower case, since only the field is folded here. A missing field never
// matches.
bool icinde(const std::optional<std::string>& s, const std::string& q) {
  return s && base::trKucuk(*s).find(q) != std::string::npos;
}
}  // namespace

// Matches keep the order of `musteriler`, so which customers survive the cut-off depends on how
// the caller sorted them.
std::vector<Musteri> musteriBul(const std::vector<Musteri>& musteriler, const std::string& arama) {
  const std::string yazilan(base::kirp(arama));
  const std::string q = base::trKucuk(yazilan);
  std::vector<Musteri> o;
  for (const auto& m : musteriler) {
    if (!m.aktif) continue;
    const bool uyar = q.empty() || base::trKucuk(data::odeme::musteriTamAd(m)).find(q) != std::string::npos ||
                      icinde(m.eposta, q) || icinde(m.sehir, q) ||
                      (m.tel && m.tel->find(yazilan) != std::string::npos) ||
                      (m.tel2 && m.tel2->find(yazilan) != std::string::npos) ||
                      (m.uyeNo && base::trKucuk(*m.uyeNo) == q);
    if (!uyar) continue;
    o.push_back(m);
    if (o.size() == (q.empty() ? ILK_LISTE : EN_FAZLA_ESLESME)) break;
  }
  return o;
}

std::string hareketEtiketi(const std::string& kaynak, int64_t tutar) {
  const bool borc = tutar >= 0;
  if (kaynak == "bakiye") return borc ? "Bakiyeden harcama" : "Harcama iptali";
  if (kaynak == "veresiye") return borc ? "Veresiye" : "Veresiye iptali";
  if (kaynak == "kapora") return borc ? "Yükleme iptali" : "Bakiye yükleme";
  if (kaynak == "iade") return borc ? "Bakiye iadesi" : "İade iptali";
  return "Tahsilat";
}

std::string hareketZamani(const std::string& tarih) {
  const std::string t = base::tarihSaatTam(tarih);  // "14.12.2026 12:30"
  // A full text has 16 characters, and anything shorter counts as unreadable. The example splits
  // into "14.12" and " 12:30", which drops the year.
  if (t.size() < 16) return "";
  return t.substr(0, 5) + t.substr(10);
}

int64_t tahsilEdilecek(const std::vector<int64_t>& isaretliler, int64_t bakiye) {
  int64_t toplam = 0;
  for (const int64_t t : isaretliler) toplam += t;
  // Ticks of 150000 and 200000 against a debt of 300000 give 300000. A balance of -5000 makes the
  // cap 0, so nothing is collected.
  return std::max<int64_t>(0, std::min(toplam, std::max<int64_t>(0, bakiye)));
}

std::string baslangicTutari(Amac amac, int64_t bakiye) {
  if (amac == Amac::kapora) return "";
  return base::kurusToInput(std::max<int64_t>(0, bakiye));
}

bool tutarGecerli(Amac amac, int64_t tutar, int64_t bakiye) {
  if (tutar <= 0) return false;
  return amac == Amac::kapora || tutar <= bakiye;
}

bool iadeGecerli(int64_t tutar, int64_t kalan) { return tutar > 0 && tutar <= kalan; }

std::vector<FormYontemi> formYontemleri(const std::vector<data::Satir>& yontemler) {
  std::vector<FormYontemi> o;
  for (const auto& y : yontemler) {
    if (y.sayi("aktif").value_or(1) != 1) continue;
    const std::string tip = y.metin("tip").value_or("");
    if (tip == "entegre") continue;
    // The drawer flag wins over the type: a card method counted in the drawer becomes 'nakit'.
    const std::string tur = y.sayi("kasada_sayilir").value_or(0) == 1 ? "nakit" : tip == "kart" ? "kart" : "diger";
    o.push_back({y.metin("id"), y.metin("ad").value_or(""), tur});
  }
  o.push_back({std::nullopt, "Havale/EFT", "havale"});
  return o;
}

// An empty list also gives 0. Lists from formYontemleri end with the transfer entry, so index 0
// exists there.
size_t varsayilanYontem(const std::vector<FormYontemi>& y) {
  for (size_t i = 0; i < y.size(); ++i)
    if (y[i].tur == "nakit") return i;
  return 0;
}

std::string fisYeri(const data::musteri::AlacakFisi& f) {
  if (f.masaAd && !f.masaAd->empty()) return *f.masaAd;
  if (f.siparisNo && !f.siparisNo->empty()) return *f.siparisNo;
  return "";
}

}  // namespace tabvela::screens::musteri
