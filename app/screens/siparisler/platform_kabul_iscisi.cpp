/*
 * Picks the accepted platform orders that are ready to be written into their bills and starts
 * those writes in the background. After each render the component's effect runs
 * aktarilacakSiparisler over the current orders and starts one write for each order it returns. A
 * shared set of order ids ties the passes together: an id goes in before its write starts and
 * comes out again only when the write fails.
 */
#include "app/screens/siparisler/platform_kabul_iscisi.h"

#include <memory>

#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/platform/okumalar.h"
#include "app/data/platform/platform_yazmalari.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/siparisler/pano_kurallari.h"
#include "app/ui/konsol.h"

namespace tabvela::screens::siparisler {

std::vector<data::Satir> aktarilacakSiparisler(const data::Satirlar& siparisler, const std::set<std::string>& baslanan,
                                         const std::map<std::string, data::CozumUrun>& urunler) {
  std::vector<data::Satir> o;
  for (const auto& s : siparisler) {
    // A missing dis_durum equals neither text, so an order without a platform state passes this
    // test.
    const auto dis = s.metin("dis_durum");
    if (!s.metin("kabul_at") || s.sayi("kalem_sayisi").value_or(0) != 0 || dis == "Cancelled" ||
        dis == "UnSupplied")
      continue;
    const auto id = s.metin("id");
    // An order without an id could not be remembered as started, so it is skipped. The effect
    // below relies on this when it dereferences the id.
    if (!id || baslanan.count(*id)) continue;
    std::vector<std::string> urunIdleri;
    for (const auto& k : data::platform::platformKalemleri(s)) {
      if (k.productId && !k.productId->empty()) urunIdleri.push_back(*k.productId);
      for (const auto& a : k.cocuklar)
        if (a.productId && !a.productId->empty()) urunIdleri.push_back(*a.productId);
    }
    // Starting from false for an empty list keeps out orders that name no product. Items without a
    // product id are not collected, so they do not hold back an order whose other items are all
    // known.
    bool hepsiVar = !urunIdleri.empty();
    for (const auto& u : urunIdleri) hepsiVar = hepsiVar && urunler.count(u);
    if (hepsiVar) o.push_back(s);
  }
  return o;
}

ui::Node PlatformKabulIscisi(ui::Ctx& c) {
  const auto siparisler = data::platform::usePlatformSiparisleri(c);
  const auto kaynak = data::katalog::useSatisCozumleyici(c);
  const bool kds = data::useKdsKullan(c);
  // Orders this page has started; shared with the imports still running.
  auto& baslanan = c.useRef<std::shared_ptr<std::set<std::string>>>(std::make_shared<std::set<std::string>>());
  // Every render follows a change of the orders, the resolver or the flag.
  auto& tur = c.useRef<int>(0);
  ++tur.current;
  c.useEffect(
      [set = baslanan.current, siparisler = siparisler.data, kaynak, kds] {
        // The closure holds the set through a shared_ptr, so a write that ends late still finds
        // it.
        for (const auto& s : aktarilacakSiparisler(siparisler, *set, kaynak.urunler)) {
          const std::string id = *s.metin("id");
          set->insert(id);
          data::platform::platformKalemleriniYaz(s, kaynak, kds).sonra([set, id](const ui::Soz<int>& r) {
            if (!r.hataliMi()) return;
            ui::konsolaYaz("platform kalem yazılamadı " + id + ": " + istisnaMetni(r.hata()));
            set->erase(id);  // the next change tries again
          });
        }
      },
      tur.current);
  return ui::bos();
}

}  // namespace tabvela::screens::siparisler
