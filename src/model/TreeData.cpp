#include "TreeData.h"

TTreeNode *TTreeView::AddChild(TTreeNode *parent, const QString &text, TKontoBaumItem *data)
{
    auto node = std::make_unique<TTreeNode>();
    node->Text = text;
    node->Data = data;
    node->Parent = parent;
    auto &siblings = parent ? parent->Children : m_items;
    siblings.push_back(std::move(node));
    return siblings.back().get();
}

std::vector<TTreeNode *> TTreeView::Nodes() const
{
    std::vector<TTreeNode *> result;
    std::vector<TTreeNode *> stack;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        TTreeNode *node = stack.back();
        stack.pop_back();
        result.push_back(node);
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.push_back(it->get());
    }
    return result;
}
