# Boost.Intrusive as the peer of the differential linked-list tests, on the
# 64-bit Linux build where libboost-dev provides it; other builds skip them.
if(TARGET karvo_test_containers AND CMAKE_SIZEOF_VOID_P EQUAL 8 AND NOT WIN32)
  find_path(KARVO_BOOST_INTRUSIVE_DIR boost/intrusive/list.hpp)
  if(KARVO_BOOST_INTRUSIVE_DIR)
    target_include_directories(karvo_test_containers SYSTEM PRIVATE ${KARVO_BOOST_INTRUSIVE_DIR})
    target_compile_definitions(karvo_test_containers PRIVATE KARVO_HAVE_BOOST=1)
  endif()
endif()
