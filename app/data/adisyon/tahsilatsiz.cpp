#include "app/data/adisyon/tahsilatsiz.h"

#include <stdexcept>
#include <vector>

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/islem_parcalari.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {

int hesabiIkramEt(const IslemBaglami& b) {
  if (!b.tabId) throw std::invalid_argument("Hesap seçilmedi.");
  int sayi = 0;
  // One transaction: a bill is never left closed with lines still to pay,
  // nor complimentary and still open.
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    std::vector<std::string> ids;
    bool indirimli = false;
    for (const auto& r : t.getAll("SELECT id, COALESCE(iskonto_kurus, 0) AS iskonto FROM order_items WHERE tab_id = ?"
                                  " AND deleted_at IS NULL AND coalesce(durum, '') <> 'iptal'"
                                  " AND coalesce(ikram, 0) = 0 ORDER BY rowid",
                                  {*b.tabId})) {
      if (const auto id = r.metin("id")) ids.push_back(*id);
      indirimli = indirimli || r.sayi("iskonto").value_or(0) != 0;
    }
    // A line is complimentary or discounted, never both: the discount goes first.
    if (indirimli) {
      t.execute("UPDATE order_items SET iskonto_kurus = 0, iskonto_indirim_id = NULL, iskonto_user = NULL"
                " WHERE tab_id = ? AND deleted_at IS NULL AND coalesce(durum, '') <> 'iptal'"
                " AND coalesce(ikram, 0) = 0 AND COALESCE(iskonto_kurus, 0) <> 0",
                {*b.tabId});
      tabIskontoYenile(t, *b.tabId);
    }
    ikramIsaretle(t, ids, true, b);
    adisyonuKapat(t, *b.tabId, b.userId, std::nullopt);
    sayi = static_cast<int>(ids.size());
  });
  return sayi;
}

void tahsilEdilemediKapat(const std::string& businessId, const std::string& tabId, int64_t tutar,
                          const IslemBaglami& b) {
  if (tutar <= 0) throw std::invalid_argument("Tahsil edilemeyen tutar sıfırdan büyük olmalı.");
  IslemBaglami s = b;
  s.tabId = tabId;
  s.sebep = TAHSIL_EDILEMEDI;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    odeme::odenmezYaz(t, businessId, tabId, tutar, s);
    adisyonuKapat(t, tabId, b.userId, std::nullopt);
  });
}

}  // namespace tabvela::data::adisyon
