#pragma once

class GirdiYutucu;
class QAbstractItemView;

// Puts the grid of a workbook just loaded on screen at once, laid out and
// painted, then lets input through, dropping what came while it was read
// and filled: the first tap that acts on the sheet comes after the user
// could see it.
void onizlemeyiGoster(QAbstractItemView *izgara, GirdiYutucu &yutucu);
