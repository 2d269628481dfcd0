/*
 * Works out what a payment sends to the fiscal register and how the screen words it, with no
 * stored state of its own. okcGonderimi comes first and settles the amount, the tip and whether
 * the send is by rows or by amount. gonderimPlani then joins that result with the chosen method
 * into the plan that gets stored. planOdemeAdi reads such a plan back into a name, using the same
 * okcYontemleri list the choice is made from. The two document checks go by the state
 * mali::maliDurum gives for a document's own events.
 */
#include "app/screens/odeme/okc_odeme.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/screens/odeme/yontem_formu.h"

namespace tabvela::screens::odeme {

using base::formatKurus;

std::vector<OkcYontemi> okcYontemleri(const data::Satirlar& yontemler) {
  std::vector<OkcYontemi> o;
  for (const auto& r : yontemler) {
    const std::string tip = r.metin("tip").value_or("");
    const auto t = okcTipiCoz(r.sayi("okc_odeme_tipi"), tip);
    // Leaving these out means later lookups compare only resolved types, but positions in the
    // result no longer match the input.
    if (!t) continue;
    o.push_back({r.metin("id").value_or(""), r.metin("ad").value_or(""), tip, *t, r.sayi("okc_yemek_karti_firma")});
  }
  return o;
}

std::optional<std::string> planOdemeAdi(const std::optional<mali::OdemePlani>& plan, const data::Satirlar& yontemler) {
  if (!plan) return std::nullopt;
  if (!plan->tip) return "Parçalı (cihazda böl)";
  const auto ys = okcYontemleri(yontemler);
  // Several methods can share a type, so the id is tried first. An id that is not in the list
  // falls through to the type match instead of ending the search.
  if (plan->yontemId)
    for (const auto& y : ys)
      if (y.id == *plan->yontemId) return y.ad;
  for (const auto& y : ys)
    if (y.okcTipi == *plan->tip && (!plan->firma || y.firma == plan->firma)) return y.ad;
  for (const auto& y : ys)
    if (y.okcTipi == *plan->tip) return y.ad;
  return std::nullopt;
}

namespace {
// Keeps the events in their given order, so one document's state is never worked out from another
// document's events.
std::vector<mali::Olay> kendiOlaylari(const std::vector<mali::Olay>& olaylar, const std::string& belgeId) {
  std::vector<mali::Olay> o;
  for (const auto& e : olaylar)
    if (e.belgeId == belgeId) o.push_back(e);
  return o;
}
bool fisli(const std::string& d) { return d == "tamamlandi" || d == "eslendi"; }
}  // namespace

bool canliMaliBelge(const std::vector<mali::Belge>& belgeler, const std::vector<mali::Olay>& olaylar, bool planVar) {
  for (const auto& b : belgeler) {
    const std::string d = mali::maliDurum(kendiOlaylari(olaylar, b.id)).durum;
    // With a plan pending, a receipt still counts as live, because part of the bill is yet to be
    // sent.
    if (d == "silindi" || d == "sepet_yok" || (fisli(d) && !planVar)) continue;
    return true;
  }
  return false;
}

bool fisliBitti(const std::vector<mali::Belge>& belgeler, const std::vector<mali::Olay>& olaylar, bool planVar) {
  // The empty check also protects the dereference below, since max_element returns end() for an
  // empty list.
  if (planVar || belgeler.empty()) return false;
  const auto en = std::max_element(belgeler.begin(), belgeler.end(),
                                   [](const mali::Belge& a, const mali::Belge& b) { return a.nesil < b.nesil; });
  return fisli(mali::maliDurum(kendiOlaylari(olaylar, en->id)).durum);
}

OkcGonderim okcGonderimi(const OkcGonderimGirdisi& g) {
  OkcGonderim o;
  // Zero, or an amount at or above the rest, means the whole rest. With kalan 10000, an odenecek
  // of 4000 is partial, while 0 and 12000 both send 10000.
  const bool kismi = !g.parcali && g.odenecek > 0 && g.odenecek < g.kalan;
  o.gonderilecek = kismi ? g.odenecek : g.kalan;
  const bool tum = o.gonderilecek >= g.kalan;
  // A partial send drops the tip, and a negative tip counts as zero. A whole 10000 with a tip of
  // 500 shows 10500, a partial 4000 shows 4000.
  o.bahsis = tum ? std::max<int64_t>(0, g.bahsis) : 0;
  o.gosterilen = o.gonderilecek + o.bahsis;
  std::vector<tahsilat::Secilen> secim;
  for (const auto& s : g.secim)
    if (s.miktar > 0) secim.push_back(s);
  // A hand-typed amount overrides the selected rows. Rows with no quantity were dropped above, so
  // a selection of only those becomes an amount plan too. The two kinds of plan exclude each
  // other.
  if (kismi && !g.elle && !secim.empty()) o.kalemPlani = secim;
  o.tutarPlani = kismi && !o.kalemPlani;
  if (o.kalemPlani) {
    // rfind from position 0 can match only at the start, so this is a prefix test.
    const bool tutarla = std::any_of(g.kapsanan.begin(), g.kapsanan.end(),
                                     [](const std::string& k) { return k.rfind("kalemt:", 0) == 0; });
    if (tutarla) o.engel = "Tutarla ödeme yapıldı — kalanı tutarla ödeyin";
    else if (g.iskontolu) o.engel = "İndirimli tabvelada ÖKC'ye kalem seçilerek gönderilmez";
  }
  const std::string kalanSonra = formatKurus(std::max<int64_t>(0, g.kalan - o.gonderilecek));
  o.altMetin = g.parcali       ? "Cihazda bölünür"
               : o.kalemPlani  ? "Seçili " + std::to_string(o.kalemPlani->size()) + " kalem"
               : kismi         ? "Kısmi · kalan " + kalanSonra
                               : "Tüm hesap";
  if (o.bahsis > 0) o.altMetin += " · " + formatKurus(o.bahsis) + " bahşiş dahil";
  if (g.parcali) {
    o.bilgiBaslik = "Cihazda parçalı ödeme";
    o.bilgiMetin = "Hesap tek sepet olarak gider. Kasiyer cihazda Tutar seçerek, Eşit böl ya da Ürün seçerek böler; nakit ve "
                   "kart karışık olabilir.";
  } else if (o.kalemPlani || o.tutarPlani) {
    o.bilgiBaslik = "Ayrı fiş";
    o.bilgiMetin = o.kalemPlani ? "Yalnız seçili " + std::to_string(o.kalemPlani->size()) +
                                      " kalem gider; bu kişiye ayrı fiş kesilir. Kalan " + kalanSonra + " tabvelada kalır."
                                : formatKurus(o.gonderilecek) + " ödenmemiş kalemlere oranla dağıtılıp KDV'siyle " +
                                      g.yontemAdi.value_or("") + " olarak gider; bu ödeyene ayrı fiş. Kalan " + kalanSonra +
                                      " tabvelada kalır.";
  } else {
    o.bilgiBaslik = "Ödeme ÖKC cihazında alınır";
    o.bilgiMetin = g.yontemAdi ? "Hesabın tamamı " + *g.yontemAdi +
                                     " olarak ÖKC'ye gider. Para cihazda alınır, fiş cihazdan çıkar."
                               : "Cihaza hangi tiple gideceğini seçin. Para cihazda alınır, mali fiş cihazdan çıkar.";
  }
  // Appended after the branches so that the invoice note follows whichever text was chosen.
  if (g.faturali) o.bilgiMetin += " ÖKC satış fişi yerine faturalı bilgi fişi basar.";
  return o;
}

mali::OdemePlani gonderimPlani(const OkcGonderim& g, const std::optional<OkcYontemi>& y) {
  mali::OdemePlani p;
  // Without a method the type stays unset, which planOdemeAdi reads as a split on the register.
  if (y) {
    p.tip = y->okcTipi;
    p.firma = y->firma;
    p.yontemId = y->id;
  }
  if (g.kalemPlani) p.kalemler = g.kalemPlani;
  else if (g.tutarPlani) p.tutar = static_cast<double>(g.gonderilecek);
  return p;
}

}  // namespace tabvela::screens::odeme
