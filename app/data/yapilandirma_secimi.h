// SQL fragments that choose the profile a device or a bill runs with; the
// backend's procedures choose the same row.
#pragma once

namespace tabvela::data {

// FROM … of the device's profile, aliased `b`. Parameters: business id,
// device id. Of the undeleted profiles of the business that are the default
// or the one the device row names, the device's own wins; with no device row
// or a deleted own profile the default remains.
inline constexpr const char* YAP_FROM =
    " FROM pos_yapilandirmalari b"
    " WHERE b.business_id = ? AND b.deleted_at IS NULL"
    " AND (COALESCE(b.varsayilan, 0) = 1"
    " OR b.id = (SELECT c.yapilandirma_id FROM cihazlar c WHERE c.id = ? LIMIT 1))"
    " ORDER BY COALESCE(b.varsayilan, 0) ASC, b.id LIMIT 1";

// LEFT JOIN of the profile `b` of a bill aliased `tb`: the bill's own profile
// when it is undeleted, else the business's default.
inline constexpr const char* TAB_YAP_JOIN =
    " LEFT JOIN pos_yapilandirmalari b ON b.id = ("
    "SELECT y.id FROM pos_yapilandirmalari y"
    " WHERE y.business_id = tb.business_id AND y.deleted_at IS NULL"
    " AND (COALESCE(y.varsayilan, 0) = 1 OR y.id = tb.yapilandirma_id)"
    " ORDER BY COALESCE(y.varsayilan, 0) ASC, y.id LIMIT 1)";

}  // namespace tabvela::data
