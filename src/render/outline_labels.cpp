/*
 * Pairs the name of each item on the slip with its box; the boxes are fixed numbers except those
 * of the subscriber, the address and the recipient, which come from the positions passed in.
 */
#include "render/outline_labels.h"

namespace zelvora {

namespace {

// QRect counts both of its corner points as inside, so right and bottom lose one: Box(871, 145,
// 1379, 225) is 508 wide and 80 high.
QRect Box(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

std::vector<OutlineLabel> OutlineLabels(const PrintPositions& p) {
    return {
        {QStringLiteral("金額"), Box(871, 145, 1379, 225)},
        {QStringLiteral("口座番号"), Box(58, 274, 769, 355)},
        {QStringLiteral("加入者名"),
         Box(p.subscriberLeft, p.subscriberTop, p.subscriberRight, p.subscriberBottom)},
        {QStringLiteral("通信欄"), Box(58, 395, 1379, 735)},
        {QStringLiteral("郵便番号"), Box(337, 780, 718, 860)},
        {QStringLiteral("住所"), Box(p.addressLeft, p.addressTop, p.addressRight, p.addressBottom)},
        {QStringLiteral("受取人名"),
         Box(p.recipientLeft, p.recipientTop, p.recipientRight, p.recipientBottom)},
        {QStringLiteral("区分"), Box(1402, 145, 1453, 225)},
        {QStringLiteral("払出番号"), Box(1453, 145, 1707, 225)},
        {QStringLiteral("特殊取扱"), Box(1605, 274, 1707, 354)},
        {QStringLiteral("控え"), Box(1840, 145, 2348, 1245)},
    };
}

}  // namespace zelvora
