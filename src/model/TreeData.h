#pragma once

#include <QString>

#include <memory>
#include <vector>

class TKontoBaumItem;

// Plain data of a tree view: the model writes it, the user interface shows it.
struct TTreeNode
{
    QString Text;
    TKontoBaumItem *Data = nullptr;
    int ImageIndex = -1;
    int SelectedIndex = -1;
    bool Expanded = false;
    TTreeNode *Parent = nullptr;
    std::vector<std::unique_ptr<TTreeNode>> Children;
};

class TTreeView
{
public:
    void Clear() { m_items.clear(); }
    // Appends a node as the last child of parent, or as a top-level node without parent.
    TTreeNode *AddChild(TTreeNode *parent, const QString &text, TKontoBaumItem *data);
    const std::vector<std::unique_ptr<TTreeNode>> &TopLevel() const { return m_items; }
    // Every node, parents before their children, siblings in order.
    std::vector<TTreeNode *> Nodes() const;

private:
    std::vector<std::unique_ptr<TTreeNode>> m_items;
};
