/*
 * Returns a reused pool node to its freshly constructed state.
 */
#include "world/a_star_path_node.h"

void BCAStarPathNode::Clear() {
  m_iX = m_iZ = m_iIndex = m_iSpare = 0;
  m_pParent = m_pHashNext = m_pHashPrev = nullptr;
  m_iHeapSlot = 0;
  m_iG = m_iF = m_iH = 0;
}
