#include "app/data/islemler/tahsilatsiz.h"

#include <stdexcept>
#include <vector>

#include "app/data/islemler/adisyon.h"
#include "app/data/islemler/kalem.h"
#include "app/data/islemler/odeme.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {

int hesabiIkramEt(const IslemBaglami& b) {
  if (!b.tabId) throw std::invalid_argument("Hesap seçilmedi.");
  std::vector<std::string> ids;
  for (const auto& r : yerelDbGerekli().getAll(
           "SELECT id FROM order_items WHERE tab_id = ? AND deleted_at IS NULL AND coalesce(durum, '') <> 'iptal'"
           " AND coalesce(ikram, 0) = 0 ORDER BY rowid",
           {*b.tabId}))
    if (const auto id = r.metin("id")) ids.push_back(*id);
  if (!ids.empty()) setItemsIkram(ids, true, b);
  closeTab(*b.tabId, b.userId);
  return static_cast<int>(ids.size());
}

void tahsilEdilemediKapat(const std::string& businessId, const std::string& tabId, int64_t tutar,
                          const IslemBaglami& b) {
  if (tutar <= 0) throw std::invalid_argument("Tahsil edilemeyen tutar sıfırdan büyük olmalı.");
  IslemBaglami s = b;
  s.tabId = tabId;
  s.sebep = TAHSIL_EDILEMEDI;
  markOdenmez(businessId, tabId, tutar, s);
  closeTab(tabId, b.userId);
}

}  // namespace tabvela::data
