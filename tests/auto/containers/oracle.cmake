# Eigen as the oracle of the sparse-matrix differential tests (they skip
# without it).
if(TARGET karvo_test_containers)
  include(${CMAKE_CURRENT_LIST_DIR}/eigen.cmake)
  karvo_use_eigen(karvo_test_containers)
endif()
