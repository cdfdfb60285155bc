// The item operations of the tree interface that both trees (the native tree over the platform's
// tree view and the drawn tree) answer themselves: one list, so that the two declare the same set
// in the same order.
#pragma once

#include <cstdint>

#include "orvic/ITree.h"

#define ORVIC_TREE_ITEM_OPERATIONS                                                                              \
  std::uint32_t InsertItem(COLORREF textColor, const wchar_t* text, int image, int selectedImage, std::uint32_t data, \
                           std::uint32_t parent, std::uint32_t insertAfter, BOOL refresh) override;            \
  std::uint32_t InsertTextItem(const wchar_t* text, int image, int selectedImage, std::uint32_t data,           \
                               std::uint32_t parent, std::uint32_t insertAfter, BOOL refresh) override;        \
  BOOL DeleteItem(std::uint32_t item, BOOL refresh) override;                                                   \
  BOOL DeleteAllItems() override;                                                                               \
  BOOL DeleteChildItems(std::uint32_t item, BOOL refresh) override;                                             \
  BOOL SetItemText(std::uint32_t item, const wchar_t* text) override;                                           \
  BOOL SetItemImage(std::uint32_t item, int image, int selectedImage) override;                                 \
  BOOL SetItemData(std::uint32_t item, std::uint32_t data) override;                                            \
  BOOL GetItemImage(std::uint32_t item, int* image, int* selectedImage) override;                               \
  std::uint32_t GetItemData(std::uint32_t item) override;                                                       \
  BOOL GetItemText(std::uint32_t item, wchar_t* buffer, int capacity) override;                                 \
  BOOL SetItemFile(std::uint32_t item, const wchar_t* path) override;                                           \
  BOOL SetItemTextColor(std::uint32_t item, COLORREF color) override;
